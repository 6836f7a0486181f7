// Generates placeholder PNG images and sprite sheets from an image description
// (".images.json", the vocabulary is in resources/README.md); an image named
// ".pvr.ccz" is written as a compressed PVR texture (RGBA8888).
//
//   zr_images IN.images.json OUTDIR [--stamp FILE]
//
// Output names are relative to OUTDIR. The output is deterministic: the same description
// gives the same bytes. Errors name the file and the place in it and exit with status 1.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <json/json.h>
#include <png.h>
#include <zlib.h>

#include "MakeFolders.h"

namespace {

// The one error type of the parsing, drawing and writing steps. The first argument is a place in
// the description such as "images[2].size", or an output path, and it becomes the prefix of
// what(). Helpers throw it from any depth and main catches it once, adds the input file's name and
// returns 1, so no function here passes an error code back.
struct Failure : std::runtime_error
{
    Failure(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

// Extends a place by a list index: at("images", 2) gives "images[2]". Nested calls build the full
// place that a Failure reports.
std::string at(const std::string& path, int index)
{
    return path + "[" + std::to_string(index) + "]";
}

const int kMaxSide = 4096;
const int kSheetPadding = 2;     // transparent pixels between frames of a sheet
const int kSheetMaxWidth = 1024; // rows of a sheet wrap at this width
const int kSamples = 4;          // sub-samples per pixel side for the edges of curves

// ---------------------------------------------------------------- raster

struct Colour
{
    // Parts are doubles and not premultiplied by alpha, so stacked shapes do not round at each
    // layer; rounding happens once, in Canvas::rgba. The zero defaults make a new canvas fully
    // transparent.
    double r = 0, g = 0, b = 0, a = 0; // 0..255
};

class Canvas
{
public:
    // The cast comes before the multiplication so that the pixel count is computed as size_t and
    // not as int.
    Canvas(int w, int h) : m_w(w), m_h(h), m_px((size_t)w * h) {}
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Source-over of a colour with the given coverage (0..1) onto pixel (x, y).
    void blend(int x, int y, const Colour& c, double coverage)
    {
        // Pixels outside the canvas are ignored, so a caller need not clip for memory's sake.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h || coverage <= 0)
            return;
        Colour& d = m_px[(size_t)y * m_w + x];
        // Coverage scales the source alpha, which is what smooths edges. Opaque red at coverage
        // 0.5 over an empty pixel gives sa = 0.5, da = 0 and oa = 0.5, so r = 255 * 0.5 / 0.5 =
        // 255 and a = 127.5: the edge keeps its full colour and only its alpha drops.
        double sa = c.a / 255.0 * std::min(coverage, 1.0);
        double da = d.a / 255.0;
        double oa = sa + da * (1 - sa);
        // Both layers are fully transparent here; without this exit the divisions by oa below
        // would divide by zero.
        if (oa <= 0)
        {
            d = Colour();
            return;
        }
        d.r = (c.r * sa + d.r * da * (1 - sa)) / oa;
        d.g = (c.g * sa + d.g * da * (1 - sa)) / oa;
        d.b = (c.b * sa + d.b * da * (1 - sa)) / oa;
        d.a = oa * 255.0;
    }

    // Copies another canvas in at (x, y).
    void paste(const Canvas& other, int x, int y)
    {
        // Overwrites pixels, alpha included, instead of blending, and does no bounds check: the
        // other canvas must fit at (x, y). build meets this by sizing the atlas from pack, whose
        // width and height enclose each frame.
        for (int j = 0; j < other.m_h; ++j)
            for (int i = 0; i < other.m_w; ++i)
                m_px[(size_t)(y + j) * m_w + (x + i)] = other.m_px[(size_t)j * other.m_w + i];
    }

    // Rows top to bottom, RGBA, 8 bits each.
    std::vector<unsigned char> rgba() const
    {
        std::vector<unsigned char> out(m_px.size() * 4);
        for (size_t i = 0; i < m_px.size(); ++i)
        {
            const Colour& c = m_px[i];
            unsigned char a = (unsigned char)std::lround(std::min(255.0, std::max(0.0, c.a)));
            // A pixel whose alpha rounds to 0 is written as four zero bytes, so no invisible
            // colour reaches the file.
            out[i * 4 + 0] = a ? (unsigned char)std::lround(std::min(255.0, std::max(0.0, c.r))) : 0;
            out[i * 4 + 1] = a ? (unsigned char)std::lround(std::min(255.0, std::max(0.0, c.g))) : 0;
            out[i * 4 + 2] = a ? (unsigned char)std::lround(std::min(255.0, std::max(0.0, c.b))) : 0;
            out[i * 4 + 3] = a;
        }
        return out;
    }

private:
    int m_w, m_h;
    std::vector<Colour> m_px;
};

struct Rect
{
    double x, y, w, h;
};

// Inside tests of the outlines, for a point in image coordinates (y down).
bool insideRoundRect(const Rect& r, double radius, double px, double py)
{
    if (px < r.x || py < r.y || px > r.x + r.w || py > r.y + r.h)
        return false;
    // Limits the radius to half the shorter side, where the corners meet. With a larger one the
    // lower bound of the clamps below would pass the upper one.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    if (radius <= 0)
        return true;
    // Moves the point to the nearest place in the rectangle shrunk by the radius. Along the
    // straight sides the distance left is at most the radius; only near a corner can it be more.
    // For a 10x10 rectangle at (0, 0) with radius 3, the point (1, 1) clamps to (3, 3) and 4 + 4
    // <= 9 is inside, while (0.5, 0.5) gives 12.5 and is outside.
    double cx = std::min(std::max(px, r.x + radius), r.x + r.w - radius);
    double cy = std::min(std::max(py, r.y + radius), r.y + r.h - radius);
    double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Scales the offset from the centre by the half axes, which turns the ellipse into a unit circle.
// Empty rectangles are refused first because the half axes are divisors.
bool insideEllipse(const Rect& r, double px, double py)
{
    if (r.w <= 0 || r.h <= 0)
        return false;
    double dx = (px - (r.x + r.w / 2)) / (r.w / 2);
    double dy = (py - (r.y + r.h / 2)) / (r.h / 2);
    return dx * dx + dy * dy <= 1;
}

enum Outline { kRect, kRoundRect, kEllipse };

// One drawing step as shape() has checked it. Rectangles with and without rounding, borders and
// gradients share insideRoundRect, since radius 0 gives square corners.
struct Shape
{
    Outline outline = kRect;
    Rect rect = {0, 0, 0, 0};
    double radius = 0;
    double border = 0;         // > 0: only a stroke of this width inside the outline
    bool gradient = false;
    bool vertical = true;      // gradient top to bottom, else left to right
    Colour from, to;           // the colour is `from` when there is no gradient
};

// Takes the rectangle and radius separately from the shape because coverage asks twice: for the
// outer outline and for the hole of a border.
bool inside(const Shape& s, const Rect& r, double radius, double px, double py)
{
    return s.outline == kEllipse ? insideEllipse(r, px, py) : insideRoundRect(r, radius, px, py);
}

// Share of the sub-samples of pixel (x, y) inside the shape.
double coverage(const Shape& s, int x, int y)
{
    // The hole of a border is the outline moved inwards by the stroke width, and its radius
    // shrinks by the same amount so that the stroke stays equally wide round the corners.
    const Rect inner = {s.rect.x + s.border, s.rect.y + s.border, s.rect.w - 2 * s.border, s.rect.h - 2 * s.border};
    const double innerRadius = std::max(0.0, s.radius - s.border);
    int hits = 0;
    for (int j = 0; j < kSamples; ++j)
    {
        for (int i = 0; i < kSamples; ++i)
        {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, never on its edge, so a
            // plain rectangle on whole pixels gets coverage 0 or 1 and stays sharp. One that ends
            // at x = 10.5 catches two of the four columns of pixel 10, which gives 8 / 16 = 0.5.
            double px = x + (i + 0.5) / kSamples, py = y + (j + 0.5) / kSamples;
            if (!inside(s, s.rect, s.radius, px, py))
                continue;
            // When the stroke is so wide that no hole is left, the shape is filled: a 10x10
            // rectangle with border 5 has an inner width of 0, and all samples inside the outline
            // count.
            if (s.border > 0 && inner.w > 0 && inner.h > 0 && inside(s, inner, innerRadius, px, py))
                continue;
            ++hits;
        }
    }
    return hits / double(kSamples * kSamples);
}

// Visits only the pixels the rectangle touches, cut to the canvas. Floor and ceil round outwards
// so that partly covered edge pixels are included; coverage then decides their share.
void draw(Canvas& canvas, const Shape& s)
{
    int x0 = std::max(0, (int)std::floor(s.rect.x)), y0 = std::max(0, (int)std::floor(s.rect.y));
    int x1 = std::min(canvas.width(), (int)std::ceil(s.rect.x + s.rect.w));
    int y1 = std::min(canvas.height(), (int)std::ceil(s.rect.y + s.rect.h));
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            double cover = coverage(s, x, y);
            if (cover <= 0)
                continue;
            Colour c = s.from;
            if (s.gradient)
            {
                // The gradient is taken at the pixel's centre, so a height of 4 from y = 0 gives t
                // = 0.125, 0.375, 0.625 and 0.875. The divisor is not zero because shape() accepts
                // only positive sizes.
                double t = s.vertical ? (y + 0.5 - s.rect.y) / s.rect.h : (x + 0.5 - s.rect.x) / s.rect.w;
                // The centre of a partly covered edge pixel can lie outside the rectangle. With
                // rect.y = 0.75, pixel 0 has its centre at 0.5 and t would be negative, which
                // would run past the end colours.
                t = std::min(1.0, std::max(0.0, t));
                c.r = s.from.r + (s.to.r - s.from.r) * t;
                c.g = s.from.g + (s.to.g - s.from.g) * t;
                c.b = s.from.b + (s.to.b - s.from.b) * t;
                c.a = s.from.a + (s.to.a - s.from.a) * t;
            }
            canvas.blend(x, y, c, cover);
        }
    }
}

// ---------------------------------------------------------------- description

void onlyKeys(const Json::Value& object, const std::string& path, const std::vector<std::string>& keys)
{
    // Makes a misspelt or misplaced key an error instead of a setting that is silently ignored. A
    // new key must be added to the list at the matching call.
    for (const std::string& name : object.getMemberNames())
    {
        if (std::find(keys.begin(), keys.end(), name) == keys.end())
            throw Failure(path, "unknown key '" + name + "'");
    }
}

double number(const Json::Value& v, const std::string& path)
{
    if (!v.isNumeric())
        throw Failure(path, "expected a number");
    return v.asDouble();
}

Colour colour(const Json::Value& v, const std::string& path)
{
    if (!v.isArray() || (v.size() != 3 && v.size() != 4))
        throw Failure(path, "expected a colour [r, g, b, a] (0..255; a defaults to 255)");
    // The loop below overwrites only the parts that are given, so [r, g, b] keeps the alpha of
    // 255.
    double c[4] = {0, 0, 0, 255};
    for (int i = 0; i < (int)v.size(); ++i)
    {
        c[i] = number(v[i], at(path, i));
        if (c[i] < 0 || c[i] > 255)
            throw Failure(at(path, i), "a colour part is 0..255");
    }
    Colour out;
    out.r = c[0];
    out.g = c[1];
    out.b = c[2];
    out.a = c[3];
    return out;
}

void size(const Json::Value& v, const std::string& path, int& w, int& h)
{
    if (!v.isArray() || v.size() != 2 || !v[0].isInt() || !v[1].isInt())
        throw Failure(path, "expected [width, height] in whole pixels");
    w = v[0].asInt();
    h = v[1].asInt();
    // The upper limit also bounds memory and file sizes: 4096 * 4096 * 4 is 67108864 bytes, which
    // fits the 32-bit size field that writePvrCcz writes.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        throw Failure(path, "sides are 1.." + std::to_string(kMaxSide) + " pixels");
}

// Turns one entry of a "shapes" list into a Shape; w and h are the canvas size and serve as the
// default rectangle. The kind is settled first, because it decides which keys are allowed, and the
// values are read after that.
Shape shape(const Json::Value& v, const std::string& path, int w, int h)
{
    if (!v.isObject())
        throw Failure(path, "expected an object");
    Shape s;
    // A missing or non-text "draw" gives an empty kind, which matches no shape below; the last
    // branches then tell the two cases apart, a missing one from a wrong one shown as '?'.
    const std::string kind = v["draw"].isString() ? v["draw"].asString() : std::string();
    std::vector<std::string> keys = {"draw", "rect"};
    if (kind == "rect" || kind == "roundRect" || kind == "ellipse")
    {
        s.outline = kind == "rect" ? kRect : kind == "roundRect" ? kRoundRect : kEllipse;
        keys.push_back("color");
        if (s.outline == kRoundRect)
            keys.push_back("radius");
    }
    else if (kind == "border")
    {
        // A border is a rounded rectangle with a hole. Its radius is optional, and the default of
        // 0 gives square corners.
        s.outline = kRoundRect;
        keys.insert(keys.end(), {"color", "width", "radius"});
    }
    else if (kind == "vGradient" || kind == "hGradient")
    {
        s.outline = kRoundRect;
        s.gradient = true;
        s.vertical = kind == "vGradient";
        keys.insert(keys.end(), {"from", "to", "radius"});
    }
    else if (v["draw"].isNull())
        throw Failure(path, "missing 'draw' (rect, roundRect, border, ellipse, vGradient or hGradient)");
    else
        throw Failure(path + ".draw", "unknown shape '" + (kind.empty() ? std::string("?") : kind) + "'");
    onlyKeys(v, path, keys);

    // Without "rect" the shape fills the whole canvas. A given rectangle may have fractions and
    // may reach past the canvas, as draw clips it.
    s.rect = {0, 0, (double)w, (double)h};
    if (v.isMember("rect"))
    {
        const Json::Value& r = v["rect"];
        if (!r.isArray() || r.size() != 4)
            throw Failure(path + ".rect", "expected [x, y, width, height] (from the top left)");
        s.rect = {number(r[0], path + ".rect[0]"), number(r[1], path + ".rect[1]"), number(r[2], path + ".rect[2]"),
                  number(r[3], path + ".rect[3]")};
        // draw divides by these sides for gradients and insideEllipse by their halves, so zero
        // must not get through.
        if (s.rect.w <= 0 || s.rect.h <= 0)
            throw Failure(path + ".rect", "width and height must be positive");
    }
    if (v.isMember("radius"))
    {
        s.radius = number(v["radius"], path + ".radius");
        if (s.radius < 0)
            throw Failure(path + ".radius", "must not be negative");
    }
    else if (s.outline == kRoundRect && kind == "roundRect")
        throw Failure(path, "missing 'radius'");
    if (kind == "border")
    {
        if (!v.isMember("width"))
            throw Failure(path, "missing 'width' (of the stroke)");
        s.border = number(v["width"], path + ".width");
        if (s.border <= 0)
            throw Failure(path + ".width", "must be positive");
    }
    if (s.gradient)
    {
        if (!v.isMember("from") || !v.isMember("to"))
            throw Failure(path, "a gradient needs 'from' and 'to'");
        s.from = colour(v["from"], path + ".from");
        s.to = colour(v["to"], path + ".to");
    }
    else
    {
        if (!v.isMember("color"))
            throw Failure(path, "missing 'color'");
        s.from = colour(v["color"], path + ".color");
    }
    return s;
}

// Draws one picture, for a standalone image as well as for a frame of a sheet. Shapes are drawn in
// list order, later ones over earlier ones; without "shapes" the result is a transparent canvas of
// the given size.
Canvas paint(const Json::Value& item, const std::string& path)
{
    int w = 0, h = 0;
    size(item["size"], path + ".size", w, h);
    Canvas canvas(w, h);
    const Json::Value& shapes = item["shapes"];
    if (!shapes.isNull() && !shapes.isArray())
        throw Failure(path + ".shapes", "expected a list");
    for (int i = 0; i < (int)shapes.size(); ++i)
        draw(canvas, shape(shapes[i], at(path + ".shapes", i), w, h));
    return canvas;
}

// An output name: relative, inside the output folder.
std::string outputName(const Json::Value& v, const std::string& path, const std::string& suffix)
{
    if (!v.isString() || v.asString().empty())
        throw Failure(path, "expected a file name");
    const std::string name = v.asString();
    if (name[0] == '/' || name.find('\\') != std::string::npos)
        throw Failure(path, "'" + name + "' must be a relative name with '/' between folders");
    std::string::size_type start = 0;
    // Checks each part between slashes. The test is <= so that a trailing slash is caught: for
    // "a/" the second round starts at 2, the name's size, and finds an empty part. "a//b" fails
    // the same way.
    while (start <= name.size())
    {
        std::string::size_type slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            throw Failure(path, "'" + name + "' has an empty, '.' or '..' part");
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        throw Failure(path, "'" + name + "' must end in " + suffix);
    return name;
}

// The folder with its trailing slash: "ui/a.png" gives "ui/", and "a.png" gives an empty string.
// build relies on the slash being counted when it cuts the folder off a texture name.
std::string folderOf(const std::string& name)
{
    std::string::size_type slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// ---------------------------------------------------------------- output


void commit(const std::string& temp, const std::string& path)
{
    // The writers fill a ".tmp" file beside the target and rename it here once it is complete, so
    // a failed write does not leave half a file under the final name.
    if (std::rename(temp.c_str(), path.c_str()) != 0)
    {
        std::remove(temp.c_str());
        throw Failure(path, "cannot write the file");
    }
}

void writePng(const Canvas& canvas, const std::string& path)
{
    const std::string temp = path + ".tmp";
    FILE* f = zr::makeParentFolders(path) ? std::fopen(temp.c_str(), "wb") : NULL;
    if (!f)
        throw Failure(path, "cannot create the file");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    // The pixels are prepared before setjmp, so that a jump back from libpng does not skip the
    // construction or destruction of this vector.
    std::vector<unsigned char> pixels = canvas.rgba();
    bool ok = png && info;
    // libpng reports a write error by jumping back to this point, where setjmp then returns
    // non-zero. Control goes on to the shared cleanup below with ok false.
    if (ok && setjmp(png_jmpbuf(png)))
        ok = false;
    else if (ok)
    {
        png_init_io(png, f);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, (png_uint_32)canvas.width(), (png_uint_32)canvas.height(), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < canvas.height(); ++y)
            png_write_row(png, &pixels[(size_t)y * canvas.width() * 4]);
        png_write_end(png, NULL);
    }
    png_destroy_write_struct(png ? &png : NULL, info ? &info : NULL);
    // fclose stands first so that it runs even when ok is already false. Its result counts because
    // buffered data may be written only on closing, so a full disk can show up here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
    {
        std::remove(temp.c_str());
        throw Failure(path, "cannot write the PNG");
    }
    commit(temp, path);
}

bool isPvrName(const std::string& name)
{
    static const std::string suffix = ".pvr.ccz";
    // Strictly longer than the suffix, so a bare ".pvr.ccz" is not accepted as a texture name;
    // build then asks it for ".png" and refuses it.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void putLe32(std::vector<unsigned char>& out, unsigned int v)
{
    // Lowest byte first, whatever the machine's own order: 0x03525650 becomes the bytes 50 56 52
    // 03.
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)(v >> (8 * i)));
}

void putBe(std::vector<unsigned char>& out, unsigned int v, int bytes)
{
    // Highest byte first, as the CCZ header needs, while the PVR header inside uses putLe32.
    // putBe(out, 2, 2) appends 00 02.
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back((unsigned char)(v >> (8 * i)));
}

// A PVR version 3 texture of 8-bit RGBA rows, top row first, in a CCZ
// container (zlib, version 2): the form the engine's texture cache loads for
// ".pvr.ccz" names.
void writePvrCcz(const Canvas& canvas, const std::string& path)
{
    std::vector<unsigned char> pvr;
    putLe32(pvr, 0x03525650);  // version
    putLe32(pvr, 0);           // flags
    putLe32(pvr, 0x61626772);  // pixel format "rgba" ...
    putLe32(pvr, 0x08080808);  // ... 8 bits each
    putLe32(pvr, 0);           // colour space: linear
    putLe32(pvr, 0);           // channel type: unsigned byte, normalised
    // Height comes before width in this header. The fields are positional, so their order must
    // stay as it is; together they make 13 values of 4 bytes, 52 bytes before the pixels.
    putLe32(pvr, (unsigned int)canvas.height());
    putLe32(pvr, (unsigned int)canvas.width());
    for (int i = 0; i < 4; ++i)
        putLe32(pvr, 1);       // depth, surfaces, faces, mipmaps
    putLe32(pvr, 0);           // no metadata
    std::vector<unsigned char> pixels = canvas.rgba();
    pvr.insert(pvr.end(), pixels.begin(), pixels.end());

    // The worst-case compressed size. It is used to make room behind the header, then compress2
    // replaces it with the size actually used, and the second resize cuts off the rest.
    uLongf packed = compressBound((uLong)pvr.size());
    std::vector<unsigned char> out;
    out.insert(out.end(), {'C', 'C', 'Z', '!'});
    putBe(out, 0, 2);  // zlib
    putBe(out, 2, 2);  // version
    putBe(out, 0, 4);  // reserved
    // The size before compression, header and pixels together, which tells a loader how much room
    // to provide for unpacking.
    putBe(out, (unsigned int)pvr.size(), 4);
    const size_t head = out.size();
    out.resize(head + packed);
    if (compress2(&out[head], &packed, &pvr[0], (uLong)pvr.size(), 9) != Z_OK)
        throw Failure(path, "cannot compress the texture");
    out.resize(head + packed);

    const std::string temp = path + ".tmp";
    FILE* f = zr::makeParentFolders(path) ? std::fopen(temp.c_str(), "wb") : NULL;
    if (!f)
        throw Failure(path, "cannot create the file");
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
    {
        std::remove(temp.c_str());
        throw Failure(path, "cannot write the texture");
    }
    commit(temp, path);
}

void writeText(const std::string& text, const std::string& path)
{
    const std::string temp = path + ".tmp";
    FILE* f = zr::makeParentFolders(path) ? std::fopen(temp.c_str(), "wb") : NULL;
    // If the file could not be opened, ok is false without touching f, and the same error path
    // handles a failed open, write or close.
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f)
        ok = std::fclose(f) == 0 && ok;
    if (!ok)
    {
        std::remove(temp.c_str());
        throw Failure(path, "cannot write the file");
    }
    commit(temp, path);
}

std::string xmlEscape(const std::string& s)
{
    std::string out;
    // Works in one pass over the input, so the '&' of an inserted entity is not escaped again:
    // "a<b" becomes "a&lt;b".
    for (char c : s)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A named picture of a sheet. pack fills in x and y, its top left corner in the atlas; until then
// they are 0.
struct Frame
{
    std::string name;
    Canvas canvas;
    int x = 0, y = 0;
};

// Frames in rows, in the order given, wrapping at kSheetMaxWidth (or the widest frame).
void pack(std::vector<Frame>& frames, int& width, int& height)
{
    // A frame wider than the usual limit raises it for the whole sheet, so each frame fits in a
    // row of its own.
    int limit = kSheetMaxWidth;
    for (const Frame& f : frames)
        limit = std::max(limit, f.canvas.width());
    int x = 0, y = 0, row = 0;
    width = height = 1;
    for (Frame& f : frames)
    {
        // x > 0 keeps the first frame of a row from wrapping. Three frames 500 wide go to x = 0
        // and 502; the third would end at 1004 + 500 = 1504, past 1024, so it starts a new row,
        // below the tallest frame of the last one plus the padding.
        if (x > 0 && x + f.canvas.width() > limit)
        {
            x = 0;
            y += row + kSheetPadding;
            row = 0;
        }
        f.x = x;
        f.y = y;
        x += f.canvas.width() + kSheetPadding;
        row = std::max(row, f.canvas.height());
        // Measured to the frame's own edge, so the padding after the last column and row does not
        // enlarge the sheet: the three frames above give a width of 1002.
        width = std::max(width, f.x + f.canvas.width());
        height = std::max(height, f.y + f.canvas.height());
    }
}

// Writes the frame table that goes with an atlas. Frames are stored untrimmed and upright, so the
// offset is zero, rotated is false, and the source rectangle and size repeat the frame's own size.
// The coordinates must be those pack assigned, the same ones used for pasting.
std::string sheetPlist(const std::vector<Frame>& frames, const std::string& texture, int width, int height)
{
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Frame& f : frames)
    {
        const std::string w = std::to_string(f.canvas.width()), h = std::to_string(f.canvas.height());
        s += "        <key>" + xmlEscape(f.name) + "</key>\n        <dict>\n";
        s += "            <key>frame</key>\n            <string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) +
             "},{" + w + "," + h + "}}</string>\n";
        s += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        s += "            <key>rotated</key>\n            <false/>\n";
        s += "            <key>sourceColorRect</key>\n            <string>{{0,0},{" + w + "," + h + "}}</string>\n";
        s += "            <key>sourceSize</key>\n            <string>{" + w + "," + h + "}</string>\n";
        s += "        </dict>\n";
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>format</key>\n        <integer>2</integer>\n";
    s += "        <key>realTextureFileName</key>\n        <string>" + xmlEscape(texture) + "</string>\n";
    s += "        <key>size</key>\n        <string>{" + std::to_string(width) + "," + std::to_string(height) +
         "}</string>\n";
    s += "        <key>textureFileName</key>\n        <string>" + xmlEscape(texture) + "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

// One file to write, held in memory until all are ready. png is true for any picture, ".pvr.ccz"
// included, and then canvas is used; otherwise text is used and canvas is only a 1x1 filler,
// because Canvas has no default constructor.
struct Output
{
    std::string path;
    bool png;
    Canvas canvas;
    std::string text;
};

// Reads and draws everything first, so that an error writes nothing.
std::vector<Output> build(const Json::Value& doc)
{
    if (!doc.isObject())
        throw Failure("(top)", "expected an object");
    onlyKeys(doc, "(top)", {"images", "sheets"});
    std::vector<Output> outputs;
    std::set<std::string> names;
    // Reserves an output name across images, plists and textures together, since a second entry
    // with the same name would replace the first one's file.
    auto claim = [&names](const std::string& name, const std::string& where) {
        if (!names.insert(name).second)
            throw Failure(where, "'" + name + "' is written twice");
    };

    const Json::Value& images = doc["images"];
    if (!images.isNull() && !images.isArray())
        throw Failure("images", "expected a list");
    for (int i = 0; i < (int)images.size(); ++i)
    {
        const std::string path = at("images", i);
        if (!images[i].isObject())
            throw Failure(path, "expected an object");
        onlyKeys(images[i], path, {"file", "size", "shapes"});
        const Json::Value& named = images[i]["file"];
        // The name itself selects the format: one ending in ".pvr.ccz" is checked against that
        // suffix, anything else must end in ".png". main repeats the isPvrName test to choose the
        // writer.
        const std::string file =
            outputName(named, path + ".file", named.isString() && isPvrName(named.asString()) ? ".pvr.ccz" : ".png");
        claim(file, path + ".file");
        outputs.push_back(Output{file, true, paint(images[i], path), std::string()});
    }

    const Json::Value& sheets = doc["sheets"];
    if (!sheets.isNull() && !sheets.isArray())
        throw Failure("sheets", "expected a list");
    for (int i = 0; i < (int)sheets.size(); ++i)
    {
        const std::string path = at("sheets", i);
        const Json::Value& sheet = sheets[i];
        if (!sheet.isObject())
            throw Failure(path, "expected an object");
        onlyKeys(sheet, path, {"plist", "texture", "frames"});
        const std::string plist = outputName(sheet["plist"], path + ".plist", ".plist");
        const std::string texture = outputName(sheet["texture"], path + ".texture", ".png");
        // The plist refers to its texture by bare file name, without a folder, so the two must lie
        // side by side.
        if (folderOf(plist) != folderOf(texture))
            throw Failure(path + ".texture", "the texture must be in the folder of its plist");
        claim(plist, path + ".plist");
        claim(texture, path + ".texture");

        const Json::Value& list = sheet["frames"];
        if (!list.isArray() || list.empty())
            throw Failure(path + ".frames", "expected a list of frames");
        std::vector<Frame> frames;
        // Frame names are the keys of the plist's dictionary and must be unique within a sheet;
        // another sheet may use them again.
        std::set<std::string> frameNames;
        for (int f = 0; f < (int)list.size(); ++f)
        {
            const std::string fpath = at(path + ".frames", f);
            if (!list[f].isObject())
                throw Failure(fpath, "expected an object");
            onlyKeys(list[f], fpath, {"name", "size", "shapes"});
            if (!list[f]["name"].isString() || list[f]["name"].asString().empty())
                throw Failure(fpath, "missing 'name'");
            const std::string name = list[f]["name"].asString();
            if (!frameNames.insert(name).second)
                throw Failure(fpath + ".name", "a second frame named '" + name + "'");
            frames.push_back(Frame{name, paint(list[f], fpath)});
        }
        int width = 0, height = 0;
        pack(frames, width, height);
        // Known only after packing. Rows stay within the larger of 1024 and the widest frame,
        // itself at most 4096, so it is the height of many rows that can break the limit.
        if (width > kMaxSide || height > kMaxSide)
            throw Failure(path, "the frames do not fit a " + std::to_string(kMaxSide) + " pixel texture");
        Canvas atlas(width, height);
        for (const Frame& f : frames)
            atlas.paste(f.canvas, f.x, f.y);
        const std::string textureName = texture.substr(folderOf(texture).size());
        outputs.push_back(Output{texture, true, atlas, std::string()});
        outputs.push_back(Output{plist, false, Canvas(1, 1), sheetPlist(frames, textureName, width, height)});
    }
    return outputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--stamp"))
    {
        fprintf(stderr, "usage: zr_images IN.images.json OUTDIR [--stamp FILE]\n");
        return 2;
    }
    const std::string in = argv[1];
    std::string outDir = argv[2];
    // An empty OUTDIR stays empty, so that names remain relative to the current folder; adding a
    // slash would turn them into paths from the root.
    if (!outDir.empty() && outDir.back() != '/')
        outDir += '/';

    std::ifstream file(in.c_str(), std::ios::binary);
    if (!file)
    {
        fprintf(stderr, "%s: cannot read the file\n", in.c_str());
        return 1;
    }
    Json::CharReaderBuilder builder;
    // Strict mode refuses comments and repeated keys, so a setting given twice is an error and not
    // a silent choice of one.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    Json::Value doc;
    std::string errors;
    if (!Json::parseFromStream(builder, file, &doc, &errors))
    {
        fprintf(stderr, "%s: not valid JSON:\n%s", in.c_str(), errors.c_str());
        return 1;
    }
    try
    {
        // All checks of the description happen in this call. After it only writing can fail, and
        // files already committed by then stay in place.
        std::vector<Output> outputs = build(doc);
        for (const Output& o : outputs)
        {
            if (o.png && isPvrName(o.path))
                writePvrCcz(o.canvas, outDir + o.path);
            else if (o.png)
                writePng(o.canvas, outDir + o.path);
            else
                writeText(o.text, outDir + o.path);
        }
        // Written last, so the stamp is renewed only when each output was written; a failed run
        // leaves an earlier one untouched. It uses the path as given, not relative to OUTDIR.
        if (argc == 5)
            writeText(in + "\n", argv[4]);
    }
    catch (const Failure& failure)
    {
        fprintf(stderr, "%s: %s\n", in.c_str(), failure.what());
        return 1;
    }
    return 0;
}
