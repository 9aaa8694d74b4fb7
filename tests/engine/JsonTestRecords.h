/*
 * Each record lists its fields once, in Describe, and that one method serves both directions:
 * Json::Write takes the values from the fields and Json::Read assigns to them. The name given to
 * Field is the member name in the text, and the order of the calls is the order in which members
 * are written, so changing either breaks the texts the tests expect. Default values count as well,
 * because a member absent from the text leaves its field untouched.
 */
#pragma once
// Small records in the shape of the game's: a stamped base record and one derived from it, a
// statistics record with lists, and a holder of everything else the field visitor knows.

#include <optional>
#include <string>
#include <vector>

#include "engine/io/FieldVisitor.h"

namespace engine::testing {

enum class Mood { Neutral = 0, Happy = 1, Sad = 2 };
// The narrow signed type lets tests use a negative enumerator and numbers too large for the
// storage.
enum class Tiny : int8_t { Low = -1, High = 1 };

struct StampRecord : Serializable {
  int64_t time = 0;
  int32_t frameIdx = 0;
  std::string eventName;
  void Describe(FieldVisitor& v) override {
    v.Field("time", time);
    v.Field("frameIdx", frameIdx);
    v.Field("eventName", eventName);
  }
};

struct MoveRecord : StampRecord {
  std::string src;
  Vector3 pos;
  float value = 0;
  Mood state = Mood::Neutral;
  void Describe(FieldVisitor& v) override {
    // The base describes itself first, which puts its members ahead of the record's own; without
    // this call they would be neither written nor read.
    StampRecord::Describe(v);
    v.Field("src", src);
    v.Field("pos", pos);
    v.Field("value", value);
    v.Field("state", state);
  }
};

struct StatsRecord : Serializable {
  std::string typeName;
  int32_t viewCnt = 0;
  float activeDurSec = 0;
  std::vector<std::string> itemsExposed;
  std::vector<int32_t> itemsExposeCnt;
  void Describe(FieldVisitor& v) override {
    v.Field("typeName", typeName);
    v.Field("viewCnt", viewCnt);
    v.Field("activeDurSec", activeDurSec);
    v.Field("itemsExposed", itemsExposed);
    v.Field("itemsExposeCnt", itemsExposeCnt);
  }
};

struct Prefs : Serializable {
  bool music = true;
  bool sfx = true;
  void Describe(FieldVisitor& v) override {
    v.Field("music", music);
    v.Field("sfx", sfx);
  }
};

struct StateRecord : Serializable {
  std::string playerId;
  std::vector<StatsRecord> gameStats;
  Prefs prefs;
  // Without a text this is written as null.
  std::optional<std::string> language;
  void Describe(FieldVisitor& v) override {
    v.Field("playerId", playerId);
    v.Field("gameStats", gameStats);
    v.Field("prefs", prefs);
    v.Field("language", language);
  }
};

// Every remaining field kind.
struct KindsRecord : Serializable {
  double ratio = 0;
  Vector2 offset;
  Tiny tiny = Tiny::Low;
  // Elements of a vector of bool are packed bits that can't be bound to a bool reference, so this
  // list needs handling of its own.
  std::vector<bool> flags;
  std::vector<Vector2> points;
  std::vector<std::vector<int32_t>> grid;
  std::vector<std::optional<std::string>> notes;
  void Describe(FieldVisitor& v) override {
    v.Field("ratio", ratio);
    v.Field("offset", offset);
    v.Field("tiny", tiny);
    v.Field("flags", flags);
    v.Field("points", points);
    v.Field("grid", grid);
    v.Field("notes", notes);
  }
};

// Polymorphic members: a shape is a Circle or a Square, registered by name.
struct Shape : Serializable {
  std::string label;
  void Describe(FieldVisitor& v) override { v.Field("label", label); }
};
struct Circle : Shape {
  float radius = 0;
  void Describe(FieldVisitor& v) override {
    Shape::Describe(v);
    v.Field("radius", radius);
  }
};
struct Square : Shape {
  float side = 0;
  void Describe(FieldVisitor& v) override {
    Shape::Describe(v);
    v.Field("side", side);
  }
};
// Has no entry in the registry, to show what is written for a type without a name.
struct Unregistered : Shape {};

struct Drawing : Serializable {
  // The record owns its shapes, and a null pointer is allowed both here and in the list.
  std::unique_ptr<Shape> main;
  std::vector<std::unique_ptr<Shape>> more;
  void Describe(FieldVisitor& v) override {
    v.Field("main", main);
    v.Field("more", more);
  }
};

}  // namespace engine::testing
