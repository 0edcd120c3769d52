#pragma once
// The settings file: readable JSON holding the values and a CRC-32 over them, so a torn or
// damaged file is recognised instead of half-loaded. Floats are stored as shortest round-trip
// text strings, which keeps -0 and non-finite values bit-exact.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct SettingsValues {
  std::vector<std::pair<std::string, std::int32_t>> ints;
  std::vector<std::pair<std::string, float>> floats;
};

std::string serialiseSettings(const SettingsValues& values);  // keys sorted; one key per line
void serialiseSettings(const SettingsValues& values, std::string& out);  // into kept room
// False with `error` saying what is wrong (empty, truncated, bad JSON, checksum, wrong type).
bool parseSettings(std::string_view text, SettingsValues* values, std::string* error);

std::uint32_t crc32(std::string_view bytes);    // the zlib / PNG polynomial
bool isValidSettingsKey(std::string_view key);  // well-formed UTF-8, so JSON can hold it
std::string formatFloat(float value);  // shortest round-trip; "inf", "-inf", "nan:<hex bits>"
bool parseFloat(std::string_view text, float* value);  // exactly what formatFloat writes

}  // namespace engine
