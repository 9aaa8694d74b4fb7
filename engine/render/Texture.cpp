/*
 * Keeps a picture as straight RGBA bytes and gives each renderer that draws it an uploaded copy.
 * The bytes may come from a PNG file or a painter, in which case they are made when first needed
 * and can be dropped again after the upload. Code that changes pixels first tells the watchers
 * through BeforeChange, then cuts the picture off from its source and takes a new version number.
 * GpuTexture compares that number with the one stored in the renderer's copy and uploads again
 * when they differ.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "engine/render/MediaLog.h"

namespace engine {
namespace {

// Clamping comes first so the cast stays within a byte, and adding 0.5 rounds: 0.5 gives 127.5 +
// 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A growable in-memory SDL stream, so IMG_SavePNG_RW can write into a byte vector.
struct MemoryStream {
  // Borrowed: the vector must outlive the stream.
  std::vector<uint8_t>* bytes;
  size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<MemoryStream*>(rw->hidden.unknown.data1)->bytes->size());
}
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET   ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->position)
                                        : static_cast<Sint64>(s->bytes->size());
  Sint64 target = base + offset;
  // SDL_SetError returns -1, which is also how a seek reports failure. A target past the end is
  // accepted, and StreamWrite fills the gap.
  if (target < 0) return SDL_SetError("seek before start");
  s->position = static_cast<size_t>(target);
  return target;
}
// The stream is there for writing, so a read reports nothing read.
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  size_t n = size * count;
  // Grows the vector but never shrinks it, so writing over earlier bytes keeps what follows. With
  // 10 bytes held and the position at 12, writing 4 makes it 16 long, with bytes 10 and 11 zero.
  if (s->position + n > s->bytes->size()) s->bytes->resize(s->position + n);
  std::memcpy(s->bytes->data() + s->position, data, n);
  s->position += n;
  return count;
}
int StreamClose(SDL_RWops* rw) {
  // Frees the SDL_RWops alone; the MemoryStream and its vector belong to EncodePng.
  SDL_FreeRW(rw);
  return 0;
}

// The pixels of a decoded surface as straight RGBA rows; false, with a report, when there are none.
bool CopyRgba(SDL_Surface* loaded, const std::string& what, int& width, int& height, std::vector<uint8_t>& out) {
  // Takes over `loaded`: it is freed here whether or not the conversion works, so callers must not
  // touch it afterwards. Null is allowed and reported, which lets callers pass a decoder's result
  // straight in.
  if (!loaded) {
    ReportMediaProblem("texture", "cannot read " + what + ": " + SDL_GetError());
    return false;
  }
  // RGBA32 names the byte order R, G, B, A in memory on any machine, whatever its endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    ReportMediaProblem("texture", "cannot convert " + what + ": " + SDL_GetError());
    return false;
  }
  width = rgba->w;
  height = rgba->h;
  out.resize(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < height; ++y) {
    // Copied row by row because the surface's pitch can be wider than width * 4, while `out` has
    // no padding.
    std::memcpy(out.data() + static_cast<size_t>(y) * width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& what) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (!CopyRgba(loaded, what, width, height, rgba)) return nullptr;
  auto texture = std::make_shared<Texture>(width, height);
  // MutablePixels also leaves the texture without a source, so these bytes are its sole origin and
  // GpuTexture keeps them.
  std::memcpy(texture->MutablePixels(), rgba.data(), rgba.size());
  return texture;
}

SDL_Surface* DecodeFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  // The 1 makes SDL_image close the stream, also on failure. A file that does not open gives null,
  // which CopyRgba reports.
  return rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
}

// The size in a PNG file's header (its signature and first chunk, IHDR); false when the file
// cannot be read or does not start that way.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& why) {
  // The 24 bytes straight from the file: a stream would read (and set up) far more, once for
  // every picture the templates name at the start.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    why = "cannot open it";
    return false;
  }
  unsigned char head[24] = {};
  std::size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = ::read(file, head + got, sizeof head - got);
    // A read may be interrupted or return fewer bytes than asked for, so the loop gathers them; at
    // the end of a short file `got` stays below 24 and the check below refuses it.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(file);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature fills bytes 0 to 7, the chunk length 8 to 11 and the chunk type 12 to 15; width
  // and height follow at 16 and 20.
  if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    why = "it is not a PNG file";
    return false;
  }
  const auto word = [&](int at) {
    // PNG stores numbers with the high byte first: 00 00 05 00 reads as 5 * 256 = 1280. Widening
    // before the shift keeps the top byte out of a signed int's sign bit.
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  // 16384 a side. The bound also means the casts to int below cannot overflow.
  constexpr uint32_t kLargest = 1 << 14;
  const uint32_t w = word(16), h = word(20);
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
    why = "its size " + std::to_string(w) + "x" + std::to_string(h) + " is not a picture's";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

Rgba8 Rgba8::FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Texture::Texture(int width, int height, Rgba8 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // One missing side makes both zero, so 0 x 50 does not survive as a size without pixels.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  Fill(fill);
}

// GPU copies are not shared, since both destructors would destroy the same SDL textures. If the
// other's pixels were dropped, the copy gets the source or painter and decodes for itself when
// needed.
Texture::Texture(const Texture& other)
    : enable_shared_from_this(),
      width_(other.width_),
      height_(other.height_),
      source_(other.source_),
      painter_(other.painter_),
      pixels_(other.pixels_),
      keepPixels_(other.keepPixels_) {}

Texture& Texture::operator=(const Texture& other) {
  if (this != &other) {
    // Comes before anything is altered, so watchers run while the old picture is still whole.
    BeforeChange();
    ReleaseGpuCopies();
    width_ = other.width_;
    height_ = other.height_;
    source_ = other.source_;
    painter_ = other.painter_;
    pixels_ = other.pixels_;
    dropped_ = false;
    keepPixels_ = other.keepPixels_;
    // A fresh number rather than the other's, so anyone comparing versions sees that this
    // texture's contents changed.
    version_ = NextVersion();
  }
  return *this;
}

// Takes the GPU copies together with the version they were uploaded at, so they stay current and
// need no new upload.
Texture::Texture(Texture&& other) noexcept
    : enable_shared_from_this(),
      width_(other.width_),
      height_(other.height_),
      source_(std::move(other.source_)),
      painter_(std::move(other.painter_)),
      pixels_(std::move(other.pixels_)),
      dropped_(other.dropped_),
      keepPixels_(other.keepPixels_),
      lastDrawnFrame_(other.lastDrawnFrame_),
      version_(other.version_),
      gpu_(std::move(other.gpu_)) {
  // The source is left as an empty 0 x 0 picture with no copies for its destructor to destroy.
  other.width_ = other.height_ = 0;
  other.source_.clear();
  other.painter_.reset();
  other.pixels_.clear();
  other.gpu_.clear();
}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    BeforeChange();
    ReleaseGpuCopies();
    width_ = other.width_;
    height_ = other.height_;
    source_ = std::move(other.source_);
    painter_ = std::move(other.painter_);
    pixels_ = std::move(other.pixels_);
    dropped_ = other.dropped_;
    keepPixels_ = other.keepPixels_;
    lastDrawnFrame_ = other.lastDrawnFrame_;
    gpu_ = std::move(other.gpu_);
    // The copies taken over still carry their old version, so the next GpuTexture call uploads the
    // picture into them again.
    version_ = NextVersion();
    other.width_ = other.height_ = 0;
    other.source_.clear();
    other.painter_.reset();
    other.pixels_.clear();
    other.gpu_.clear();
  }
  return *this;
}

Texture::~Texture() { ReleaseGpuCopies(); }

namespace {

struct ChangeWatchers {
  std::mutex mutex;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> list;
};

// Built on first use, so watchers can register during static initialisation in other places.
ChangeWatchers& Watchers() {
  static ChangeWatchers watchers;
  return watchers;
}

}  // namespace

int Texture::WatchChangesWhileShown(std::function<void()> watcher) {
  ChangeWatchers& w = Watchers();
  std::lock_guard lock(w.mutex);
  w.list.emplace_back(w.nextId, std::move(watcher));
  // Still under the lock, so each caller gets its own id. Ids count up from 1 and removed ones are
  // not handed out again.
  return w.nextId++;
}

void Texture::StopWatchingChanges(int id) {
  ChangeWatchers& w = Watchers();
  std::lock_guard lock(w.mutex);
  std::erase_if(w.list, [id](const auto& entry) { return entry.first == id; });
}

void Texture::BeforeChange() const {
  // Watchers are told just when the picture was drawn in the frame still being built: with 41
  // frames presented, only a lastDrawnFrame_ of 42 goes on.
  if (lastDrawnFrame_ != framesPresented() + 1) return;
  std::vector<std::function<void()>> toTell;
  {
    ChangeWatchers& w = Watchers();
    std::lock_guard lock(w.mutex);
    for (const auto& entry : w.list) toTell.push_back(entry.second);
  }
  // Called on copies after the lock is released, so a watcher may itself add or remove watchers;
  // the mutex is not recursive and would deadlock.
  for (const auto& tell : toTell) tell();
}

uint64_t Texture::NextVersion() {
  static std::atomic<uint64_t> next{1};
  // One counter serves all textures. Relaxed order is enough because the numbers only need to
  // differ; they do not order other memory.
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::ReleaseGpuCopies() {
  for (auto& copy : gpu_) {
    // SDL destroys a renderer's textures along with it, so once `alive` has expired the pointer is
    // already dead and must not be destroyed again.
    if (!copy.alive.expired() && copy.texture) SDL_DestroyTexture(copy.texture);
  }
  gpu_.clear();
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    ReportMediaProblem("texture", "cannot open " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // Decodes at once and keeps no path, so unlike a picture from OpenPng this one cannot be
  // unloaded and read again.
  return FromSurface(IMG_LoadTyped_RW(rw, 1, "PNG"), path);
}

std::shared_ptr<Texture> Texture::OpenPng(const std::string& path) {
  int width = 0, height = 0;
  std::string why;
  if (!ReadPngSize(path, width, height, why)) {
    ReportMediaProblem("texture", "cannot read " + path + ": " + why);
    return nullptr;
  }
  // Starts from an empty texture and sets the members directly: the sized constructor would
  // allocate the pixels now, which is what opening by header avoids.
  auto texture = std::make_shared<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->source_ = path;
  return texture;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, Painter paint) {
  auto texture = std::make_shared<Texture>();
  // Bad arguments give an empty texture rather than null, so the result can be used without a null
  // check.
  if (width <= 0 || height <= 0 || !paint) return texture;
  texture->width_ = width;
  texture->height_ = height;
  texture->painter_ = std::make_shared<const Painter>(std::move(paint));
  return texture;
}

void Texture::EnsureDecoded() const {
  // Cheap to call when the pixels are present. Pictures without a source or of no size have
  // nothing to make.
  if (!pixels_.empty() || !reloadable() || empty()) return;
  if (painter_) {
    // The painter works on a separate canvas, because calling SetPixel or Fill on this texture
    // would clear painter_ and raise the version in the middle of a draw.
    Texture canvas(width_, height_);
    (*painter_)(canvas);
    if (canvas.width_ == width_ && canvas.height_ == height_) {
      pixels_ = std::move(canvas.pixels_);
    } else {
      ReportMediaProblem("texture", "a painter changed its picture's size; it is shown transparent");
      pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
      // Without the painter the blank pixels count as the picture's own, so they are kept and the
      // painter is not run again.
      const_cast<Texture*>(this)->painter_.reset();
    }
    return;
  }
  int width = 0, height = 0;
  if (CopyRgba(DecodeFile(source_), source_, width, height, pixels_)) {
    // CopyRgba has already written into pixels_, so a matching size finishes the job. Any other
    // size is replaced below, since width_ and height_ are what the rest of the class indexes by.
    if (width == width_ && height == height_) return;
    ReportMediaProblem("texture", source_ + " is " + std::to_string(width) + "x" + std::to_string(height) +
                                      " now, not the " + std::to_string(width_) + "x" + std::to_string(height_) +
                                      " it was opened with");
  }
  // Shown transparent from now on, rather than failing again every frame.
  ReportMediaProblem("texture", source_ + " is shown transparent");
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  const_cast<Texture*>(this)->source_.clear();
}

const std::vector<uint8_t>& Texture::ReadablePixels() const {
  EnsureDecoded();
  // Someone reads a picture whose pixels were already dropped once. Keeping them from now on
  // avoids a new decode after every upload.
  if (dropped_) keepPixels_ = true;
  return pixels_;
}

void Texture::DetachFromSource() {
  // Must come before the source is cleared; afterwards dropped pixels could not be brought back.
  EnsureDecoded();
  source_.clear();
  painter_.reset();
}

void Texture::Unload() {
  // Pictures without a file or painter are left alone, as their pixels could not be made again.
  if (!reloadable()) return;
  ReleaseGpuCopies();
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
  dropped_ = false;
  keepPixels_ = false;
  version_ = NextVersion();
}

std::shared_ptr<Texture> Texture::DecodePng(std::span<const uint8_t> bytes) {
  // SDL takes the length as an int, and this limit keeps the cast below from going negative.
  if (bytes.empty() || bytes.size() > 0x7FFFFFF0u) {
    ReportMediaProblem("texture", "cannot decode a PNG buffer of " + std::to_string(bytes.size()) + " bytes");
    return nullptr;
  }
  // The stream reads the caller's bytes in place; decoding ends before this returns, so they need
  // not live longer.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, "PNG");
  return FromSurface(surface, "PNG data");
}

Texture Texture::FromPixels(int width, int height, const uint8_t* pixels, int pitch, PixelOrder order) {
  Texture t(width, height);
  if (t.empty() || !pixels) return t;
  uint8_t* out = t.MutablePixels();
  for (int y = 0; y < t.height_; ++y) {
    // `pitch` is the distance in bytes between row starts. The signed arithmetic also allows a
    // negative one, with `pixels` pointing at the top row of a bottom-up image.
    const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    uint8_t* dst = out + static_cast<size_t>(y) * t.width_ * 4;
    for (int x = 0; x < t.width_; ++x) {
      const uint8_t* s = row + x * 4;
      if (order == PixelOrder::Bgra) {
        dst[x * 4 + 0] = s[2];
        dst[x * 4 + 1] = s[1];
        dst[x * 4 + 2] = s[0];
      } else {
        dst[x * 4 + 0] = s[0];
        dst[x * 4 + 1] = s[1];
        dst[x * 4 + 2] = s[2];
      }
      dst[x * 4 + 3] = s[3];
    }
  }
  return t;
}

Texture Texture::FromPremultiplied(int width, int height, const uint8_t* pixels, int pitch, PixelOrder order) {
  Texture t = FromPixels(width, height, pixels, pitch, order);
  // Textures hold straight alpha, so premultiplied input is converted once here.
  if (!t.empty()) Unpremultiply(t.MutablePixels(), static_cast<size_t>(t.width_) * t.height_);
  return t;
}

Rgba8 Texture::GetPixel(int x, int y) const {
  // Outside the picture the answer is a default Rgba8, and nothing is decoded for it.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = ReadablePixels().data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Rgba8 p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  BeforeChange();
  // Decodes first if needed, so the other pixels keep their values. From here on the picture no
  // longer follows its file or painter.
  DetachFromSource();
  uint8_t* d = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  d[0] = p.r;
  d[1] = p.g;
  d[2] = p.b;
  d[3] = p.a;
  version_ = NextVersion();
}

void Texture::Fill(Rgba8 p) {
  BeforeChange();
  // No decode here, unlike DetachFromSource, because every pixel is overwritten. The resize below
  // brings back a buffer that was dropped.
  source_.clear();
  painter_.reset();
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = p.r;
    pixels_[i + 1] = p.g;
    pixels_[i + 2] = p.b;
    pixels_[i + 3] = p.a;
  }
  version_ = NextVersion();
}

uint8_t* Texture::MutablePixels() {
  BeforeChange();
  DetachFromSource();
  // The version rises when the pointer is handed out, not when it is written through. Finish
  // writing before the next GpuTexture call, and ask again for later changes, or they will not be
  // uploaded.
  version_ = NextVersion();
  return pixels_.data();
}

std::vector<uint8_t> Texture::EncodePng() const {
  std::vector<uint8_t> bytes;
  if (empty()) {
    ReportMediaProblem("texture", "cannot encode an empty image as PNG");
    return bytes;
  }
  const std::vector<uint8_t>& pixels = ReadablePixels();
  // The surface borrows the pixel memory without copying it; the const_cast is there because SDL
  // takes a plain pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
  if (!rw) {
    if (surface) SDL_FreeSurface(surface);
    ReportMediaProblem("texture", std::string("cannot encode PNG: ") + SDL_GetError());
    return bytes;
  }
  MemoryStream stream{&bytes};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = StreamSize;
  rw->seek = StreamSeek;
  rw->read = StreamRead;
  rw->write = StreamWrite;
  rw->close = StreamClose;
  rw->hidden.unknown.data1 = &stream;
  // The 1 makes the save close `rw`, which ends in StreamClose, so it is not freed again here.
  int result = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (result != 0) {
    ReportMediaProblem("texture", std::string("cannot encode PNG: ") + SDL_GetError());
    // Drops a half-written image, so an empty result means failure, as WritePng expects.
    bytes.clear();
  }
  return bytes;
}

bool Texture::WritePng(const std::string& path) const {
  std::vector<uint8_t> bytes = EncodePng();
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes the buffer, so a full disk is noticed as well as a file that
  // did not open.
  out.close();
  if (!out) {
    ReportMediaProblem("texture", "cannot write " + path);
    return false;
  }
  return true;
}

void Texture::Premultiply(uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    unsigned a = rgba[3];
    // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<uint8_t>((rgba[c] * a + 127) / 255);
  }
}

void Texture::Unpremultiply(uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    unsigned a = rgba[3];
    if (a == 255) continue;
    if (a == 0) {
      // No colour can be recovered at alpha 0, and the division below would be by zero.
      rgba[0] = rgba[1] = rgba[2] = 0;
      continue;
    }
    // 100 at alpha 128 gives (25500 + 64) / 128 = 199, so a round trip can lose a step. The cap
    // handles colours above their alpha: 200 at alpha 100 would come to 510.
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
  }
}

bool Texture::AllOpaque(const uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (rgba[i * 4 + 3] != 255) return false;
  }
  return true;
}

void Texture::BleedIntoTransparent(uint8_t* rgba, int width, int height) {
  // Each fully transparent pixel takes the mean colour of its visible neighbours, so filtering
  // across an edge mixes in the edge's colour instead of black. Alpha is untouched.
  std::vector<uint8_t> source(rgba, rgba + static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
      if (p[3] != 0) continue;
      unsigned sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const uint8_t* q = source.data() + (static_cast<size_t>(ny) * width + nx) * 4;
          if (q[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += q[c];
          ++n;
        }
      }
      // With no visible neighbour the pixel keeps its colour, so the bleed reaches one pixel out
      // from an edge.
      if (n == 0) continue;
      // Neighbours with red 200, 100 and 0 give 300 / 3 = 100.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
    }
  }
}

namespace {

// A software renderer draws in ARGB8888: a picture kept in that order is copied where it is drawn
// 1:1, where one in RGBA order is converted pixel by pixel every time.
bool DrawsArgb(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A failed query counts as not software, which selects RGBA order.
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// R G B A bytes to B G R A, in place.
void SwapRedAndBlue(uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, rgba + i * 4, 4);
    // Green and alpha stay in place while the outer two bytes trade. On a little-endian machine
    // bytes 11 22 33 44 load as 0x44332211 and become 0x44112233, stored as 33 22 11 44.
    v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
    std::memcpy(rgba + i * 4, &v, 4);
  }
}

}  // namespace

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererAlive) const {
  if (empty() || !renderer) return nullptr;
  // Must precede the search: a new renderer may get the address of a destroyed one and would match
  // its dead copy.
  std::erase_if(gpu_, [](const GpuCopy& c) { return c.alive.expired(); });
  auto it = std::find_if(gpu_.begin(), gpu_.end(), [&](const GpuCopy& c) { return c.renderer == renderer; });
  if (it == gpu_.end()) {
    const bool argb = DrawsArgb(renderer);
    SDL_Texture* created = SDL_CreateTexture(renderer, argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!created) {
      ReportMediaProblem("texture", std::string("cannot create GPU texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    // NextVersion counts from 1, so version 0 marks the copy as out of date and the block below
    // fills it.
    gpu_.push_back({renderer, rendererAlive, created, 0, argb});
    it = gpu_.end() - 1;
  }
  // Done on every call, even without an upload, because BeforeChange relies on the last drawn
  // frame.
  MarkDrawn();
  if (it->version != version_) {
    EnsureDecoded();
    const size_t count = static_cast<size_t>(width_) * height_;
    // A picture without a transparent pixel has nothing to bleed (backdrops: most of the bytes).
    opaque_ = AllOpaque(pixels_.data(), count);
    if (reloadable() && !keepPixels_) {
      // Nothing reads this picture's pixels: the renderer's copy is the only one kept.
      if (!opaque_) BleedIntoTransparent(pixels_.data(), width_, height_);
      if (it->argb) SwapRedAndBlue(pixels_.data(), count);
      SDL_UpdateTexture(it->texture, nullptr, pixels_.data(), width_ * 4);
      // The bleed and the swap altered these bytes in place, so they must not stay behind as the
      // picture's pixels. A later reader or a second renderer has them made again by
      // EnsureDecoded.
      std::vector<uint8_t>().swap(pixels_);
      dropped_ = true;
    } else if (opaque_ && !it->argb) {
      // Nothing needs altering, so the kept pixels go up directly without a temporary copy.
      SDL_UpdateTexture(it->texture, nullptr, pixels_.data(), width_ * 4);
    } else {
      // Works on a copy because GetPixel and EncodePng must still see the true colours.
      std::vector<uint8_t> upload = pixels_;
      if (!opaque_) BleedIntoTransparent(upload.data(), width_, height_);
      if (it->argb) SwapRedAndBlue(upload.data(), count);
      SDL_UpdateTexture(it->texture, nullptr, upload.data(), width_ * 4);
    }
    it->version = version_;
  }
  return it->texture;
}

bool Texture::uploaded() const {
  // True for any copy on a living renderer, even one older than the current version.
  return std::any_of(gpu_.begin(), gpu_.end(), [](const GpuCopy& c) { return c.texture && !c.alive.expired(); });
}

}  // namespace engine
