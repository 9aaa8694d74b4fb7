#pragma once
// The base of every logged record: when it was made (wall-clock milliseconds and frame number)
// and what happened. A record class declares its log type tag once, with
// PLATEFUL_LOG_RECORD(DeclaringClass, RecordClass) inside its body; the tag
// ("ScreenBase+LogEvent") starts its log lines and names it for the log reader.
//
//   class ScreenBase ... {
//     struct LogEvent : LogEventBase {
//       PLATEFUL_LOG_RECORD(ScreenBase, LogEvent)
//       std::string src, data;
//       ...
//     };
//   };

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Serializable.h"
#include "engine/io/SerializableRegistry.h"

namespace plateful {

class LogEventBase : public engine::Serializable {
 public:
  static constexpr std::string_view evtStart = "start";
  static constexpr std::string_view evtDestroy = "destroy";

  // Stamps time (Utils::currentTimeMillis) and frameIdx (the scene's frame counter) now.
  explicit LogEventBase(std::string_view eventName);

  int64_t time = 0;
  int32_t frameIdx = 0;
  std::string eventName;

  // The record's log type tag: declaring class, "+", record class.
  virtual std::string_view typeTag() const = 0;

  void Describe(engine::FieldVisitor& v) override;

 protected:
  // For the log reader, which fills every field from the file.
  LogEventBase() = default;
};

namespace detail {
template <class Record>
bool RegisterLogRecord(std::string_view tag) {
  engine::SerializableRegistry::Register<Record>(std::string(tag));
  return true;
}
}  // namespace detail

}  // namespace plateful

// Gives a record class its type tag and registers it under that tag (for the log reader). The
// class needs a default constructor (the reader's) besides its event-name constructor.
#define PLATEFUL_LOG_RECORD(DeclaringClass, RecordClass)                         \
 public:                                                                         \
  static constexpr std::string_view kTypeTag = #DeclaringClass "+" #RecordClass; \
  std::string_view typeTag() const override { return kTypeTag; }                 \
                                                                                 \
 private:                                                                        \
  static inline const bool plateful_log_record_registered_ =                     \
      ::plateful::detail::RegisterLogRecord<RecordClass>(kTypeTag);              \
                                                                                 \
 public:
