#pragma once
// The secret ID of a trainer, from the PID of one of its shiny creatures: all
// but its three lowest bits follow from the shiny rule.
#include <cstdint>
#include <string>

// The lowest of the eight secret IDs that make pid shiny for tid.
constexpr uint32_t ComputeSecretIdRange(uint32_t tid, uint32_t pid) {
  const uint32_t c = (pid >> 16) ^ (pid & 0xFFFF);
  return (tid ^ c) & ~7u;
}

// "計算終わり 裏IDは %05d～%05d （この範囲ならどの値を使っても同じです。）"
std::string SecretIdMemoLine(uint32_t lowest);
