#pragma once
// What a record's Describe talks to: one Field call per field. Implemented by the JSON writer
// (reads the values) and the JSON reader (assigns the values found in the document).
//
// Supported field kinds: bool, int32_t, int64_t, float, double, std::string, optional text
// (std::optional<std::string>, written as null when it has no value), enumerations (written as
// their integer), Vector2/Vector3 (objects with "x", "y"(, "z")), nested records by value,
// std::vector of any of these (vectors of vectors too), and std::unique_ptr<T> to a record whose
// dynamic type is registered in SerializableRegistry (polymorphic, written as
// {"type": name, "value": {...}}, or null when empty).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Serializable.h"

namespace engine {

class FieldVisitor {
 public:
  // A vector seen through its size and elements, so that the visitor needs no templates.
  class ArrayAccess {
   public:
    virtual ~ArrayAccess() = default;
    // Called by writers before visiting the elements.
    virtual std::size_t Size() const = 0;
    // Called by readers: empties the vector and makes `count` default-constructed elements.
    virtual void Replace(std::size_t count) = 0;
    // Called once per element, in order: visits element `index` as a nameless field.
    virtual void VisitElement(FieldVisitor& v, std::size_t index) = 0;
  };

  // A std::unique_ptr<T> to a polymorphic record, seen through the base class.
  class PointerAccess {
   public:
    virtual ~PointerAccess() = default;
    // Called by writers and readers: the record pointed to, or null.
    virtual Serializable* Get() const = 0;
    // Called by readers: takes `made` when its dynamic type is a T, else returns false and
    // leaves the pointer as it was.
    virtual bool Take(std::unique_ptr<Serializable>& made) = 0;
    // Called by readers when the document holds null.
    virtual void Reset() = 0;
  };

  FieldVisitor() = default;
  FieldVisitor(const FieldVisitor&) = delete;
  FieldVisitor& operator=(const FieldVisitor&) = delete;
  virtual ~FieldVisitor() = default;

  // Each is called by a record's Describe, once per field. Inside a vector the name is empty.
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int32_t& value) = 0;
  virtual void Field(std::string_view name, int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, std::optional<std::string>& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Serializable& record) = 0;
  virtual void Array(std::string_view name, ArrayAccess& array) = 0;
  virtual void Pointer(std::string_view name, PointerAccess& pointer) = 0;
  // An enumeration as its integer. Writers write `value` and return false; readers return true
  // after storing a value that lies within [min, max] in `value`.
  virtual bool Enum(std::string_view name, int64_t& value, int64_t min, int64_t max) = 0;

  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    using U = std::underlying_type_t<E>;
    static_assert(sizeof(U) < sizeof(int64_t) || std::is_signed_v<U>, "enumerations must fit a signed 64-bit integer");
    int64_t raw = static_cast<int64_t>(value);
    if (Enum(name, raw, static_cast<int64_t>(std::numeric_limits<U>::min()),
             static_cast<int64_t>(std::numeric_limits<U>::max()))) {
      value = static_cast<E>(static_cast<U>(raw));
    }
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& vector) {
    VectorAccess<T> access(vector);
    Array(name, access);
  }

  template <class T>
  requires std::derived_from<T, Serializable>
  void Field(std::string_view name, std::unique_ptr<T>& pointer) {
    UniquePtrAccess<T> access(pointer);
    Pointer(name, access);
  }

 private:
  template <class T>
  class VectorAccess final : public ArrayAccess {
   public:
    explicit VectorAccess(std::vector<T>& v) : vector_(v) {}
    std::size_t Size() const override { return vector_.size(); }
    void Replace(std::size_t count) override {
      vector_.clear();
      vector_.resize(count);
    }
    void VisitElement(FieldVisitor& v, std::size_t index) override {
      if constexpr (std::is_same_v<T, bool>) {  // std::vector<bool> hands out proxies
        bool element = vector_[index];
        v.Field({}, element);
        vector_[index] = element;
      } else {
        v.Field({}, vector_[index]);
      }
    }

   private:
    std::vector<T>& vector_;
  };

  template <class T>
  class UniquePtrAccess final : public PointerAccess {
   public:
    explicit UniquePtrAccess(std::unique_ptr<T>& p) : pointer_(p) {}
    Serializable* Get() const override { return pointer_.get(); }
    bool Take(std::unique_ptr<Serializable>& made) override {
      T* typed = dynamic_cast<T*>(made.get());
      if (!typed) return false;
      static_cast<void>(made.release());  // ownership moves to `typed`
      pointer_.reset(typed);
      return true;
    }
    void Reset() override { pointer_.reset(); }

   private:
    std::unique_ptr<T>& pointer_;
  };
};

}  // namespace engine
