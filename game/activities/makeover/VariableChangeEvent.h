#pragma once

#include <functional>
#include <utility>
#include <vector>

// Callbacks told a new value of a watched number.
using OnVariableChangeDelegate = std::function<void(float newVal)>;

// The subscribers of one watched number, told in the order they subscribed. Subscribing
// gives a token, by which the same subscriber is taken off again.
class VariableChangeEvent {
 public:
  using Token = int;

  Token Add(OnVariableChangeDelegate callback) {
    callbacks_.emplace_back(++lastToken_, std::move(callback));
    return lastToken_;
  }
  void Remove(Token token) {
    std::erase_if(callbacks_, [token](const auto& entry) { return entry.first == token; });
  }
  void Invoke(float newVal) const {
    for (const auto& [token, callback] : callbacks_) callback(newVal);
  }

 private:
  std::vector<std::pair<Token, OnVariableChangeDelegate>> callbacks_;
  Token lastToken_ = 0;
};
