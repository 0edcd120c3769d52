#pragma once
// What each fuzz harness does with one input. The ordinary tests replay fuzz/corpus/ through
// the same functions, so a crash found once stays found.
#include <cstddef>
#include <cstdint>

namespace fuzz {

void settingsFile(const std::uint8_t* data, std::size_t size);  // the settings parser
void sceneFile(const std::uint8_t* data, std::size_t size);     // scene, then prefab reader
void buildList(const std::uint8_t* data, std::size_t size);     // build.json

}  // namespace fuzz
