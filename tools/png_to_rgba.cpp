// Build-time tool: decodes a PNG into 8-bit RGBA and writes a C++ source that
// holds the pixels in a static array, so the program carries the icon
// without decoding it at run time.
//
//   png_to_rgba <in.png> <out.cpp> <symbol-prefix>
// defines, in namespace corvane::generated:
//   extern const uint8_t  <prefix>_rgba[];
//   extern const uint32_t <prefix>_width, <prefix>_height;
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <in.png> <out.cpp> <symbol-prefix>\n", argv[0]);
    return 2;
  }
  const std::string in = argv[1], out = argv[2], prefix = argv[3];

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, in.c_str())) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", in.c_str(), image.message);
    return 1;
  }

  std::ofstream file(out, std::ios::binary);
  file << "// Generated from " << in << " by png_to_rgba; do not edit.\n"
       << "#include <cstdint>\n"
       << "namespace corvane::generated {\n"
       << "extern const uint32_t " << prefix << "_width = " << image.width << ";\n"
       << "extern const uint32_t " << prefix << "_height = " << image.height << ";\n"
       << "alignas(4) extern const uint8_t " << prefix << "_rgba[" << pixels.size() << "] = {";
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % 16 == 0) file << "\n   ";
    file << ' ' << static_cast<unsigned>(pixels[i]) << ',';
  }
  file << "\n};\n}  // namespace corvane::generated\n";
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
