#pragma once
// RefVisitor: what a component's VisitRefs is handed. A component lists each Ref field once —
// `void VisitRefs(engine::RefVisitor& v) { v(button); v(items); }` — and the cloner (or any other
// tool that needs every reference) does the rest.

#include <concepts>
#include <ranges>

#include "engine/core/Ref.h"

namespace engine {

class RefVisitor {
 public:
  virtual ~RefVisitor() = default;

  // Called once per listed Ref; may rebind it.
  virtual void Visit(RefBase& ref) = 0;

  void operator()(RefBase& ref) { Visit(ref); }
  // A container of Refs (std::vector<Ref<T>>, std::array, ...): every element.
  template <class Range>
  requires std::ranges::range<Range> && std::derived_from<std::ranges::range_value_t<Range>, RefBase>
  void operator()(Range& refs) {
    for (auto& ref : refs) Visit(ref);
  }
};

}  // namespace engine
