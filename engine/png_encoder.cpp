#include "engine/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kBytesPerPixel = 4;
// Rows compressed together: enough that each band's start-up cost vanishes, few enough
// that a screen-sized picture keeps several cores busy.
constexpr int kBandRows = 128;
// A zlib stream of deflate with a 32 KiB window and no preset dictionary.
constexpr unsigned char kZlibHeader[] = {0x78, 0x01};

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t checkedFrom = out.size();
  out.append(type, 4);
  out += data;
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + checkedFrom);
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - checkedFrom))));
}

std::string Header(const Texture& texture) {
  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(texture.Width()));
  PutBigEndian(header, static_cast<uint32_t>(texture.Height()));
  const unsigned char rest[] = {8, 6, 0, 0, 0};  // 8-bit RGBA, deflate, adaptive filters, not interlaced
  header.append(reinterpret_cast<const char*>(rest), sizeof rest);
  return header;
}

// One band's rows as the format stores them: each row after its filter byte, unfiltered,
// which on drawn art packs smaller and faster than the filters at the fastest level.
std::vector<unsigned char> RawRows(const Texture& texture, int first, int end) {
  const size_t rowBytes = static_cast<size_t>(texture.Width()) * kBytesPerPixel;
  std::vector<unsigned char> rows;
  rows.reserve((rowBytes + 1) * static_cast<size_t>(end - first));
  for (int y = first; y < end; ++y) {
    rows.push_back(0);
    const auto* row = reinterpret_cast<const unsigned char*>(texture.Row(y));
    rows.insert(rows.end(), row, row + rowBytes);
  }
  return rows;
}

struct Band {
  bool ok = false;
  std::string deflated;
  uLong adler = 0;
  size_t length = 0;
};

// A band as raw deflate blocks. Every band but the last ends on a byte boundary with an
// unfinished block, so the bands joined in order are one valid stream.
Band CompressBand(const Texture& texture, int first, int end, bool last) {
  Band band;
  std::vector<unsigned char> rows = RawRows(texture, first, end);
  band.length = rows.size();
  band.adler = adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size()));
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return band;
  band.deflated.resize(deflateBound(&stream, static_cast<uLong>(rows.size())) + 16);
  stream.next_in = rows.data();
  stream.avail_in = static_cast<uInt>(rows.size());
  stream.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
  band.ok = last ? status == Z_STREAM_END : (status == Z_OK && stream.avail_in == 0);
  band.deflated.resize(band.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
  return band;
}

std::string CompressedRows(const Texture& texture) {
  std::vector<std::future<Band>> pending;
  for (int first = 0; first < texture.Height(); first += kBandRows) {
    const int end = std::min(texture.Height(), first + kBandRows);
    pending.push_back(std::async(std::launch::async, CompressBand, std::cref(texture), first, end, end == texture.Height()));
  }
  std::string stream(reinterpret_cast<const char*>(kZlibHeader), sizeof kZlibHeader);
  uLong adler = adler32(0, nullptr, 0);
  bool ok = true;
  for (auto& future : pending) {
    const Band band = future.get();
    ok = ok && band.ok;
    stream += band.deflated;
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
  }
  if (!ok) return {};
  PutBigEndian(stream, static_cast<uint32_t>(adler));
  return stream;
}

}  // namespace

std::string EncodePng(const Texture& texture) {
  const std::string rows = CompressedRows(texture);
  if (rows.empty()) return {};
  std::string file(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  PutChunk(file, "IHDR", Header(texture));
  PutChunk(file, "IDAT", rows);
  PutChunk(file, "IEND", {});
  return file;
}

}  // namespace engine
