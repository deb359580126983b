#pragma once
// Screenshots: the default framebuffer's pixels, and PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The colour of the default framebuffer as RGBA8, top row first. Needs a current GL context; call it
// after the frame's render phase and before the buffers are swapped.
std::vector<uint8_t> CaptureScreenPixels(int width, int height);
// Writes RGBA8 pixels (top row first) as a PNG; throws std::runtime_error naming the file on failure.
void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG as RGBA8 (tests); throws std::runtime_error naming the file on failure.
std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height);

}  // namespace engine
