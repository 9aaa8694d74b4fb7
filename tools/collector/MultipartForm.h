#pragma once
// A multipart/form-data body split into its parts, in order. The parts' data are views into the
// body, which must outlive the form. The game's file part has a file name and no field name, so
// a part's name is optional here (a general form parser would refuse it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"

namespace plateful::collector {

struct MultipartPart {
  std::optional<std::string> name;
  std::optional<std::string> filename;
  std::string contentType;
  std::string_view data;
};

class MultipartForm {
 public:
  // The boundary of a "multipart/form-data; boundary=..." content type; an error for any other.
  static engine::Result<std::string> Boundary(std::string_view contentType);
  // The parts of `body`; an error naming what is wrong when it is not a whole multipart body.
  static engine::Result<std::vector<MultipartPart>> Parse(std::string_view body, std::string_view boundary);
};

}  // namespace plateful::collector
