/*
 * Splits a multipart/form-data body into its parts. The caller first gets the boundary from the
 * Content-Type header with Boundary, then hands it to Parse along with the raw body. Parse moves
 * one position forward from delimiter to delimiter, reading each part's headers and cutting out
 * its data, until it meets the closing delimiter. The first malformed piece ends it with an error
 * and no parts are returned.
 */
#include "tools/collector/MultipartForm.h"

#include <algorithm>
#include <cctype>

namespace plateful::collector {
namespace {

using Parts = engine::Result<std::vector<MultipartPart>>;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which bytes above 127 could be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of `key` among the "; key=value" parameters of a header value; quotes removed.
std::optional<std::string> Parameter(std::string_view value, std::string_view key) {
  // Starts at the first ';', so the leading value, such as "form-data", is never taken for a
  // parameter.
  size_t at = 0;
  while ((at = value.find(';', at)) != std::string_view::npos) {
    std::string_view rest = Trim(value.substr(at + 1));
    const size_t eq = rest.find('=');
    if (eq != std::string_view::npos && Lower(Trim(rest.substr(0, eq))) == key) {
      std::string_view v = Trim(rest.substr(eq + 1));
      if (!v.empty() && v.front() == '"') {
        const size_t close = v.find('"', 1);
        // A quote that is never closed counts as a missing parameter.
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(v.substr(1, close - 1));
      }
      // An unquoted value runs to the next ';', or to the end when there is none.
      return std::string(v.substr(0, v.find(';')));
    }
    ++at;
  }
  return std::nullopt;
}

}  // namespace

engine::Result<std::string> MultipartForm::Boundary(std::string_view contentType) {
  const std::string_view type = Trim(contentType.substr(0, contentType.find(';')));
  if (Lower(type) != "multipart/form-data") {
    return engine::Result<std::string>::Error("the request is not a multipart form (Content-Type '" +
                                              std::string(contentType) + "')");
  }
  std::optional<std::string> boundary = Parameter(contentType, "boundary");
  // MIME allows a boundary of at most 70 characters. An empty one would make every "--" in the
  // body a delimiter.
  if (!boundary || boundary->empty() || boundary->size() > 70) {
    return engine::Result<std::string>::Error("the multipart form has no usable boundary");
  }
  return *boundary;
}

Parts MultipartForm::Parse(std::string_view body, std::string_view boundary) {
  const std::string delimiter = "--" + std::string(boundary);
  // Anything before the first delimiter is skipped.
  size_t at = body.find(delimiter);
  if (at == std::string_view::npos) return Parts::Error("the multipart body has no boundary line");
  std::vector<MultipartPart> parts;
  for (;;) {
    // Here the position is at the start of a delimiter, on the first pass and on each later one.
    at += delimiter.size();
    if (body.substr(at, 2) == "--") return parts;  // the closing delimiter
    if (body.substr(at, 2) != "\r\n") return Parts::Error("a multipart boundary line does not end in CRLF");
    at += 2;
    const size_t headersEnd = body.find("\r\n\r\n", at);
    if (headersEnd == std::string_view::npos) return Parts::Error("a multipart part has no end of its headers");
    MultipartPart part;
    bool disposition = false;
    std::string_view headers = body.substr(at, headersEnd - at);
    while (!headers.empty()) {
      const size_t eol = headers.find("\r\n");
      const std::string_view line = headers.substr(0, eol);
      // The last header has no CRLF left in this slice, and npos + 2 would wrap round to 1, so the
      // rest is set to empty to end the loop.
      headers = eol == std::string_view::npos ? std::string_view() : headers.substr(eol + 2);
      const size_t colon = line.find(':');
      if (colon == std::string_view::npos) return Parts::Error("a multipart part has a header without ':'");
      const std::string key = Lower(Trim(line.substr(0, colon)));
      const std::string_view value = Trim(line.substr(colon + 1));
      if (key == "content-disposition") {
        if (Lower(Trim(value.substr(0, value.find(';')))) != "form-data") {
          return Parts::Error("a multipart part is not form-data");
        }
        disposition = true;
        // Both stay unset when absent, so a part without a field name is still accepted.
        part.name = Parameter(value, "name");
        part.filename = Parameter(value, "filename");
      } else if (key == "content-type") {
        part.contentType = std::string(value);
      }
    }
    if (!disposition) return Parts::Error("a multipart part has no Content-Disposition");
    // Skips the CRLF that ends the last header and the blank line after it.
    const size_t dataStart = headersEnd + 4;
    // The CRLF before a delimiter belongs to the delimiter, so it is left out of the data. A part
    // with no content finds it right at dataStart and gets empty data.
    const size_t next = body.find("\r\n" + delimiter, dataStart);
    if (next == std::string_view::npos) return Parts::Error("the multipart body ends inside a part");
    part.data = body.substr(dataStart, next - dataStart);
    parts.push_back(std::move(part));
    // Steps over that CRLF only, to the delimiter's "--", which the top of the loop expects.
    at = next + 2;
  }
}

}  // namespace plateful::collector
