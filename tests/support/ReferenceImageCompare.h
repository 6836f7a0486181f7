// Comparison of a render with a reference picture of the same size.
//
// A pixel differs when no pixel of the other picture within `slack` pixels (a square window)
// comes within `tolerance` of it on every colour channel, checked both ways, so an edge moved
// by up to `slack` pixels or a slightly different anti-aliasing does not count. Alpha is ignored
// (both pictures are opaque renders).
#ifndef ZR_TESTS_REFERENCE_IMAGE_COMPARE_H
#define ZR_TESTS_REFERENCE_IMAGE_COMPARE_H

#include <string>
#include <vector>

namespace cocos2d { class CCImage; }

namespace zr_image_compare {

// RGBA pixels, rows top-down; only the colour channels are compared and saved.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    const unsigned char* at(int x, int y) const { return &rgba[((size_t)y * width + x) * 4]; }
};

// The pixels of a loaded or rendered image as they are. A render texture's pixels are
// premultiplied; taken as they stand they are what the engine saves when it writes a render as RGB.
Picture fromImage(cocos2d::CCImage* image);
// Reads a PNG or JPEG file; empty when it cannot be read.
Picture load(const std::string& path);
// Writes the colour channels as an RGB PNG; false on failure.
bool savePng(const Picture& picture, const std::string& path);

struct Options
{
    int tolerance = 40;  // per channel, 0..255
    int slack = 1;       // pixels
    // Per pixel (rows top-down, width x height; may be NULL): 0 = the slack above, kIgnore = left
    // out of every measure, another value = the slack for that pixel.
    const std::vector<unsigned char>* regions = nullptr;
};

const unsigned char kIgnore = 255;

// Sets a rectangle (x, y from the top-left, clipped to the picture) of a region map of
// width x height pixels to value (the larger of the two where regions overlap), growing the map
// to that size when it is empty.
void markRect(std::vector<unsigned char>& regions, int width, int height, int x0, int y0, int x1, int y1,
              unsigned char value);

struct Result
{
    bool sameSize = false;
    int differing = 0;          // pixels over the tolerance after the slack
    int total = 0;              // pixels compared (the ignored ones left out)
    int ignored = 0;
    double fraction = 1.0;      // differing / total
    double meanAbs = 255.0;     // mean absolute channel difference, pixel for pixel, no slack
    int minX = 0, minY = 0, maxX = -1, maxY = -1;  // bounding box of the differing pixels
    std::vector<unsigned char> mask;  // 1 for a differing pixel, rows top-down

    std::string describe() const;
};

Result compare(const Picture& ours, const Picture& reference, const Options& options = Options());

// A picture for inspection: the reference darkened, differing pixels in red, pixels that differ
// only below the tolerance in dim yellow, ignored pixels tinted blue, pixels with a wider slack
// tinted green.
Picture diffPicture(const Picture& ours, const Picture& reference, const Result& result,
                    const std::vector<unsigned char>* regions = nullptr);

// The folder beside the running test executable where inspection pictures go (created).
std::string outputFolder(const std::string& name);

} // namespace zr_image_compare

#endif
