#include "engine/audio/SpeechSynthesizer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/render/MediaLog.h"
#include "engine/resources/Resources.h"

#if PLATEFUL_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>

#include "engine/io/SharedLibrary.h"
#endif

namespace engine {
namespace {

// espeak-ng's state is the process's: only one synthesizer may hold it. It is loaded once and
// kept (a second load after espeak_Terminate can hang), so a later synthesizer takes it over.
std::atomic<bool> espeakTaken{false};
#if PLATEFUL_HAVE_ESPEAK
int espeakRate = 0;  // written only by the holder; > 0 once loaded

// espeak-ng's functions, from libespeak-ng.so.1 opened by the first synthesizer's thread: linked
// into the program, it and its sound libraries were loaded and bound before every start.
struct Espeak {
  engine::SharedLibrary library{"libespeak-ng.so.1"};
  decltype(&::espeak_Initialize) initialize = nullptr;
  decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&::espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&::espeak_SetParameter) setParameter = nullptr;
  decltype(&::espeak_Synth) synth = nullptr;
  decltype(&::espeak_Synchronize) synchronize = nullptr;

  Espeak() {
    library.Bind(initialize, "espeak_Initialize");
    library.Bind(setSynthCallback, "espeak_SetSynthCallback");
    library.Bind(setVoiceByName, "espeak_SetVoiceByName");
    library.Bind(setParameter, "espeak_SetParameter");
    library.Bind(synth, "espeak_Synth");
    library.Bind(synchronize, "espeak_Synchronize");
  }
};

// Opened once (the static's set-up is thread-safe) and never closed, as espeak-ng's state is kept.
const Espeak& EspeakLibrary() {
  static const Espeak espeak;
  return espeak;
}

const char* VoiceName(SpeechLanguage language) { return language == SpeechLanguage::Swedish ? "sv" : "en"; }
#endif

bool HasData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "espeak-ng-data" / "phontab", error);
}

#if PLATEFUL_HAVE_ESPEAK
// The samples of the synthesis under way; espeak-ng calls back on the synthesis thread.
thread_local std::vector<int16_t>* collecting = nullptr;

int Collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && collecting) collecting->insert(collecting->end(), wav, wav + count);
  return 0;  // go on
}
#endif

}  // namespace

SpeechSynthesizer::SpeechSynthesizer(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), resourceRoot_(Resources::root()) {
#if PLATEFUL_HAVE_ESPEAK
  thread_ = std::thread([this] { Run(); });
#else
  // Without espeak-ng speech is off from the start, and no thread is made for it (the browser
  // build has no threads).
  Run();
#endif
}

SpeechSynthesizer::~SpeechSynthesizer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Reports still pending are dropped: at program exit the log may be gone already.
  for (Job& job : queue_) job.done.set_value(nullptr);
}

SpeechSynthesizer& SpeechSynthesizer::Shared() {
  static SpeechSynthesizer synthesizer;
  return synthesizer;
}

std::shared_future<SpeechSynthesizer::Clip> SpeechSynthesizer::Request(SpeechLanguage language,
                                                                       std::string_view shown) {
  FlushReports();
  std::lock_guard lock(mutex_);
  Key key{language, std::string(shown)};
  if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
  Job job{key, {}};
  std::shared_future<Clip> future = job.done.get_future().share();
  if (state_ == State::Off) {
    job.done.set_value(nullptr);
    return future;
  }
  cache_.emplace(key, future);
  cacheOrder_.push_back(key);
  while (cacheOrder_.size() > kCacheEntries) {
    cache_.erase(cacheOrder_.front());
    cacheOrder_.pop_front();
  }
  queue_.push_back(std::move(job));
  wake_.notify_one();
  return future;
}

void SpeechSynthesizer::DropQueued() {
  std::lock_guard lock(mutex_);
  for (Job& job : queue_) {
    cache_.erase(job.key);
    cacheOrder_.erase(std::remove_if(cacheOrder_.begin(), cacheOrder_.end(),
                                     [&](const Key& k) { return !(k < job.key) && !(job.key < k); }),
                      cacheOrder_.end());
    job.done.set_value(nullptr);
  }
  queue_.clear();
}

SpeechSynthesizer::State SpeechSynthesizer::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

SpeechSynthesizer::State SpeechSynthesizer::WaitUntilStarted() {
  std::unique_lock lock(mutex_);
  started_.wait(lock, [this] { return state_ != State::Starting; });
  const State state = state_;
  lock.unlock();
  FlushReports();
  return state;
}

int SpeechSynthesizer::sampleRate() const {
  std::lock_guard lock(mutex_);
  return sampleRate_;
}

void SpeechSynthesizer::Report(std::string message) {
  std::lock_guard lock(mutex_);
  reports_.push_back(std::move(message));
}

void SpeechSynthesizer::FlushReports() {
  std::vector<std::string> reports;
  {
    std::lock_guard lock(mutex_);
    reports.swap(reports_);
  }
  for (const std::string& line : reports) ReportMediaProblem("speech", line);
}

void SpeechSynthesizer::Run() {
  const bool on = Start();
  {
    std::lock_guard lock(mutex_);
    state_ = on ? State::On : State::Off;
    if (!on) {
      for (Job& job : queue_) job.done.set_value(nullptr);
      queue_.clear();
      cache_.clear();
      cacheOrder_.clear();
    }
  }
  started_.notify_all();
  while (on) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job.done.set_value(Synthesize(job.key));
  }
  if (ownsEspeak_) espeakTaken = false;
}

bool SpeechSynthesizer::Start() {
#if PLATEFUL_HAVE_ESPEAK
  std::filesystem::path folder = dataFolder_;
  if (folder.empty() && !resourceRoot_.empty() && HasData(resourceRoot_)) folder = resourceRoot_;
  if (!folder.empty() && !HasData(folder)) {
    Report("no espeak-ng-data in " + folder.string() + "; speech is off");
    return false;
  }
  if (espeakTaken.exchange(true)) {
    Report("espeak-ng is in use by another synthesizer; speech is off");
    return false;
  }
  ownsEspeak_ = true;
  const Espeak& espeak = EspeakLibrary();
  if (!espeak.library.ok()) {
    Report(espeak.library.error() + "; speech is off");
    return false;
  }
  const std::string path = folder.string();
  if (espeakRate <= 0) {
    espeakRate = espeak.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, path.empty() ? nullptr : path.c_str(),
                                   espeakINITIALIZE_DONT_EXIT);
  }
  const int rate = espeakRate;
  if (rate <= 0) {
    Report("espeak-ng did not start (no data in " + (path.empty() ? std::string("its default folder") : path) +
           "?); speech is off");
    return false;
  }
  espeak.setSynthCallback(&Collect);
  for (SpeechLanguage language : {SpeechLanguage::Swedish, SpeechLanguage::English}) {
    if (espeak.setVoiceByName(VoiceName(language)) != EE_OK) {
      Report(std::string("espeak-ng has no voice \"") + VoiceName(language) + "\" (data in " +
             (path.empty() ? std::string("its default folder") : path) + "); speech is off");
      return false;
    }
  }
  espeak.setParameter(espeakRATE, kWordsPerMinute, 0);
  std::lock_guard lock(mutex_);
  sampleRate_ = rate;
  return true;
#else
  (void)HasData;
  Report("this build has no espeak-ng; speech is off");
  return false;
#endif
}

SpeechSynthesizer::Clip SpeechSynthesizer::Synthesize(const Key& key) {
#if PLATEFUL_HAVE_ESPEAK
  const std::string speakable = SpeechText::ForSpeaking(key.text, key.language);
  if (speakable.empty()) return nullptr;
  // Only after a Start that opened the library.
  const Espeak& espeak = EspeakLibrary();
  // The voice is the language's; the rate is set again, as a voice change resets it.
  espeak.setVoiceByName(VoiceName(key.language));
  espeak.setParameter(espeakRATE, kWordsPerMinute, 0);
  std::vector<int16_t> samples;
  collecting = &samples;
  const espeak_ERROR error =
      espeak.synth(speakable.c_str(), speakable.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  espeak.synchronize();
  collecting = nullptr;
  if (error != EE_OK) {
    Report("espeak-ng could not say \"" + speakable.substr(0, 60) + "\" (error " + std::to_string(error) + ")");
    return nullptr;
  }
  int rate = 0;
  {
    std::lock_guard lock(mutex_);
    rate = sampleRate_;
  }
  return AudioClip::FromSamples(std::string("speech-") + VoiceName(key.language) + ": " + key.text,
                                std::span<const int16_t>(samples), 1, rate);
#else
  (void)key;
  return nullptr;
#endif
}

}  // namespace engine
