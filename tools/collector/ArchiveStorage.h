#pragma once
// Where the archives' bytes live. The collector only ever adds: there is no way to list or read
// an archive through it, so nothing the server does can hand stored data out. The folder
// implementation keeps them on the server's disk; an object store (S3-compatible) could take
// the same two calls, with the key as the object's name.

#include <string>
#include <string_view>

#include "engine/io/Status.h"

namespace plateful::collector {

class ArchiveStorage {
 public:
  virtual ~ArchiveStorage() = default;
  // Stores `bytes` under `key` ("<player id>/<sha256>.zip") so that a reader sees either the
  // whole archive or none (a crash or a stop leaves no part of it under the key).
  virtual engine::Status Put(const std::string& key, std::string_view bytes) = 0;
  virtual bool Exists(const std::string& key) const = 0;
};

}  // namespace plateful::collector
