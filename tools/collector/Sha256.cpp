/*
 * Hashes the input in one libcrypto call and spells each digest byte as two digits, high half
 * first, so the byte 0x3f becomes "3f".
 */
#include "tools/collector/Sha256.h"

#include <openssl/evp.h>

namespace plateful::collector {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace plateful::collector
