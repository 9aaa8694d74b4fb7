#pragma once
// Base of every record that is written to or read from JSON (the game state, its statistics,
// the event log records). A record lists its fields once, in Describe; that one list drives the
// writer and the reader, so the file's member order is the declaration order by construction.
//
//   struct ScreenEvent : LogEventBase {
//     std::string src, data;
//     void Describe(FieldVisitor& v) override {
//       LogEventBase::Describe(v);  // base fields first
//       v.Field("src", src);
//       v.Field("data", data);
//     }
//   };

namespace engine {

class FieldVisitor;

class Serializable {
 public:
  Serializable() = default;
  Serializable(const Serializable&) = default;
  Serializable(Serializable&&) = default;
  Serializable& operator=(const Serializable&) = default;
  Serializable& operator=(Serializable&&) = default;
  virtual ~Serializable() = default;

  // Called by every JSON writer and reader, once per visit of the record: call v.Field for each
  // field in file order, the base class's Describe first. A writer only reads the fields; a
  // reader assigns those the JSON names. Must not do anything else (no side effects).
  virtual void Describe(FieldVisitor& v) = 0;
};

}  // namespace engine
