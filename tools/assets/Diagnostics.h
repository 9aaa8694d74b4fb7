#pragma once
// Collects the tool's warnings and errors and echoes each as one line. Warnings are problems
// worth a look that still leave a usable result (a food without its picture); errors mean the
// command failed.

#include <iosfwd>
#include <string>
#include <vector>

namespace assets {

class Diagnostics {
 public:
  // `echo` receives every message as it arrives; null keeps them silent (tests).
  explicit Diagnostics(std::ostream* echo);

  void Note(const std::string& text);
  void Warning(const std::string& text);
  void Error(const std::string& text);

  int WarningCount() const { return warningCount; }
  int ErrorCount() const { return errorCount; }
  // Every message with its "warning: " or "error: " prefix, in order.
  const std::vector<std::string>& Messages() const { return messages; }
  bool HasMessageContaining(const std::string& part) const;

 private:
  void Add(const std::string& line);

  std::ostream* echo;
  std::vector<std::string> messages;
  int warningCount = 0;
  int errorCount = 0;
};

}  // namespace assets
