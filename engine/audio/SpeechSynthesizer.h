#pragma once
// Text to speech with espeak-ng: a shown text goes in (SpeechText makes it speakable), a clip of
// 16-bit mono samples comes out. The synthesis runs on a thread of its own, never on the caller's:
// Request returns at once with a future that is ready when the clip is made. Clips are cached
// per (language, text), so a repeated text is ready at once.
//
// espeak-ng keeps one state per process, so one synthesizer speaks at a time; Shared() is the
// game's. Its data is the folder "espeak-ng-data" below the resource root when the build ships
// one there, else the system's (Debian's espeak-ng-data package). When the data or a voice is
// missing, speech is off: one line in the media log says why, every future gives null, nothing
// fails.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpeechText.h"

namespace engine {

class SpeechSynthesizer {
 public:
  using Clip = std::shared_ptr<const AudioClip>;
  enum class State { Starting, On, Off };
  // Words per minute: a little slower than espeak-ng's 175, for young listeners.
  static constexpr int kWordsPerMinute = 150;
  // Texts kept in the cache; the oldest go first.
  static constexpr std::size_t kCacheEntries = 96;

  // `dataFolder` holds "espeak-ng-data"; empty: the copy below the resource root, else the
  // system's. The synthesis thread starts at once and loads the voices.
  explicit SpeechSynthesizer(std::filesystem::path dataFolder = {});
  ~SpeechSynthesizer();
  SpeechSynthesizer(const SpeechSynthesizer&) = delete;
  SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

  // The game's synthesizer, made on first use and kept until the program ends.
  static SpeechSynthesizer& Shared();

  // The clip of `shown` spoken in `language`; null when speech is off or the text has nothing to
  // say. Never waits: a text not cached is queued behind the others.
  std::shared_future<Clip> Request(SpeechLanguage language, std::string_view shown);
  // Forgets the queued texts that have not begun (their futures give null): a new utterance
  // should not wait behind an old one nobody listens to any more.
  void DropQueued();
  // Starting until the thread has loaded the voices (or failed to).
  State state() const;
  // Waits until the voices are loaded or speech is off: for tests and tools, not for frames.
  State WaitUntilStarted();
  // Samples per second of every clip (espeak-ng's rate; 0 before the start or when off).
  int sampleRate() const;

 private:
  struct Key {
    SpeechLanguage language;
    std::string text;
    bool operator<(const Key& other) const { return std::pair(language, text) < std::pair(other.language, other.text); }
  };
  struct Job {
    Key key;
    std::promise<Clip> done;
  };

  void Run();
  // Loads espeak-ng on the synthesis thread; false (with the reason queued) when it cannot.
  bool Start();
  Clip Synthesize(const Key& key);
  void Report(std::string message);
  // Hands the reports of the synthesis thread to the media log, on the caller's thread.
  void FlushReports();

  std::filesystem::path dataFolder_;
  // Read on the caller's thread: the synthesis thread only looks below it.
  std::filesystem::path resourceRoot_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable started_;
  std::deque<Job> queue_;
  std::map<Key, std::shared_future<Clip>> cache_;
  std::deque<Key> cacheOrder_;
  std::vector<std::string> reports_;
  State state_ = State::Starting;
  int sampleRate_ = 0;
  bool ownsEspeak_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
