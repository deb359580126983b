/*
 * Copies the framebuffer's pixels into memory with alpha forced to 255, encodes such RGBA8 buffers
 * as PNG files through stb_image_write, and decodes a file by loading it as a texture and taking
 * its pixels.
 */
#include "platform/render/screenshot.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/render/gpu_renderer.h"
#include "platform/render/texture.h"

namespace engine {

std::vector<uint8_t> CaptureScreenPixels(int width, int height) {
  std::vector<uint8_t> pixels = ReadFramebufferPixels(width, height);
  // The screen is opaque whatever alpha the passes left in the framebuffer.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The encoder gets only a raw pointer and would read past a shorter buffer; a 2x2 image needs
  // exactly 16 bytes.
  if (rgba.size() != size_t(width) * size_t(height) * 4)
    throw std::runtime_error(path + ": the image data does not match its size");
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    throw std::runtime_error(path + ": cannot write the PNG file");
}

std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height) {
  // If loading throws, width and height keep the caller's values.
  auto texture = Texture2D::Load(path);
  width = texture->width();
  height = texture->height();
  return texture->pixels();
}

}  // namespace engine
