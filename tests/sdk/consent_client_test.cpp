/*
 * Walks the consent client through an information update followed by the form, and checks whether
 * ads may then be requested. Ask performs that walk and runs the frames that deliver the answers.
 * The table test repeats it for the possible form answers and for a failing update, then restarts
 * the world to see which statuses are carried over. The last test skips the update and expects the
 * form call to report an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/consent_client.h"
#include "tests/support/test_world.h"

namespace {

using sdk::ConsentClient;
using sdk::ConsentFormAnswer;
using sdk::ConsentStatus;
using testing_support::TestWorld;

struct Answers {
  // Two levels tell silence from success: an empty outer optional means the callback has not run,
  // while an empty inner one means it ran without an error.
  std::optional<std::optional<sdk::FormError>> info;
  std::optional<std::optional<sdk::FormError>> form;
};

// The provider's walk: update the information, then the form if required.
Answers Ask(TestWorld& game, ConsentClient& consent) {
  Answers answers;
  // The callbacks write to the local answers by reference, so both steps have to finish within the
  // four frames run below. The form is asked for from inside the first callback, because it needs
  // the updated information.
  consent.RequestConsentInfoUpdate({}, [&](std::optional<sdk::FormError> error) {
    answers.info = error;
    if (!error) consent.LoadAndShowConsentFormIfRequired([&](std::optional<sdk::FormError> e) { answers.form = e; });
  });
  game.Frames(4);
  return answers;
}

TEST(ConsentClientTest, TheFormsAnswerDecidesWhetherAdsMayBeRequestedAndIsKeptForTheNextRun) {
  struct Case {
    const char* name;
    std::optional<sdk::FormError> infoError;
    ConsentFormAnswer answer;
    bool formError;
    bool canRequest;
    size_t forms;
  };
  // A form that fails still counts as shown, hence 1 for "form error". A failed update stops the
  // walk before the form, hence 0 for "update error" even though the scripted answer is Consents.
  const std::vector<Case> cases = {
      {"desktop", std::nullopt, ConsentFormAnswer::NotRequired, false, true, 0},
      {"consents", std::nullopt, ConsentFormAnswer::Consents, false, true, 1},
      {"declines", std::nullopt, ConsentFormAnswer::Declines, false, false, 1},
      {"form error", std::nullopt, ConsentFormAnswer::Error, true, false, 1},
      {"update error", sdk::FormError{2, "offline"}, ConsentFormAnswer::Consents, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld game;
    auto& consent = game.World().Module<ConsentClient>();
    consent.SetInfoUpdateError(c.infoError);
    consent.SetFormAnswer(c.answer, {5, "form failed"});
    const Answers answers = Ask(game, consent);
    ASSERT_TRUE(answers.info);
    EXPECT_EQ(answers.info->has_value(), c.infoError.has_value());
    if (!c.infoError) {
      ASSERT_TRUE(answers.form);
      EXPECT_EQ(answers.form->has_value(), c.formError);
    }
    EXPECT_EQ(consent.CanRequestAds(), c.canRequest);
    EXPECT_EQ(consent.FormsShown(), c.forms);
    ASSERT_EQ(consent.InfoRequests().size(), 1u);
    EXPECT_FALSE(consent.InfoRequests()[0].tagForUnderAgeOfConsent);

    // The next run starts where this one ended, and is not asked again once answered.
    const ConsentStatus reached = consent.Status();
    game.Restart();
    auto& again = game.World().Module<ConsentClient>();
    // Settled statuses survive the restart; a run that ended in an error starts again from
    // Unknown.
    const bool kept = reached == ConsentStatus::Obtained || reached == ConsentStatus::Declined ||
                      reached == ConsentStatus::NotRequired;
    EXPECT_EQ(again.Status(), kept ? reached : ConsentStatus::Unknown);
    if (c.answer == ConsentFormAnswer::Consents && !c.infoError) {
      // The script would now decline, so a second form would turn CanRequestAds false. It staying
      // true with no form shown proves that the stored consent was used.
      again.SetFormAnswer(ConsentFormAnswer::Declines);
      Ask(game, again);
      EXPECT_EQ(again.FormsShown(), 0u);
      EXPECT_TRUE(again.CanRequestAds());
    }
  }
}

TEST(ConsentClientTest, AFormAskedForBeforeTheInformationIsAnError) {
  TestWorld game;
  auto& consent = game.World().Module<ConsentClient>();
  std::optional<std::optional<sdk::FormError>> answer;
  consent.LoadAndShowConsentFormIfRequired([&](std::optional<sdk::FormError> error) { answer = error; });
  game.Frames(2);
  // The outer check proves that the callback ran, the inner one that it carried an error.
  ASSERT_TRUE(answer && answer->has_value());
  EXPECT_FALSE(consent.CanRequestAds());
}

}  // namespace
