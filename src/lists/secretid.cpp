/*
 * Formats the memo line for a block of eight secret IDs, lowest to lowest + 7.
 */
#include "lists/secretid.h"

#include <cstdio>

std::string SecretIdMemoLine(uint32_t lowest) {
  char b[160];
  std::snprintf(b, sizeof b, "計算終わり 裏IDは %05d～%05d （この範囲ならどの値を使っても同じです。）",
                static_cast<int32_t>(lowest), static_cast<int32_t>(lowest + 7));
  return b;
}
