#pragma once
// What the fuzz targets share: a quiet engine on the project's assets with every module and game
// component registered, and a scratch folder of this process for the files an input becomes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace fuzz {

// The one engine of the process, created on first use (assets: the project's assets folder).
engine::Engine& GameEngine();
// A fresh folder of this process under the system's temporary folder, removed at exit.
const std::filesystem::path& Scratch();
// Writes the input to Scratch()/name and returns the path.
std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz
