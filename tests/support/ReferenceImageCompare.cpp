/*
 * Decides whether two renders match closely enough, and draws the mismatch for a person to look
 * at. Pictures come from an engine image or a file; compare() walks both pixel by pixel and fills
 * a Result, whose mask diffPicture() then colours and whose numbers describe() turns into text. An
 * optional region map, built with markRect(), changes the slack per pixel or leaves pixels out,
 * and the same map has to go to both compare() and diffPicture() for the colours to agree. A
 * failed load gives an empty picture, which compare() reports as a size mismatch.
 */
#include "ReferenceImageCompare.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CCImage.h"

using cocos2d::CCImage;

namespace zr_image_compare {

namespace {

// The largest gap on a single colour channel, not the sum: (10,50,30) against (20,10,30) gives 40,
// which the default tolerance of 40 still accepts.
int channelDistance(const unsigned char* a, const unsigned char* b)
{
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs((int)a[c] - (int)b[c]));
    return d;
}

// The smallest distance from pixel p of `from` to the pixels of `to` around the same place.
int nearestDistance(const Picture& from, const Picture& to, int x, int y, int slack)
{
    const unsigned char* p = from.at(x, y);
    int best = 256;
    for (int dy = -slack; dy <= slack; ++dy)
    {
        int yy = y + dy;
        if (yy < 0 || yy >= to.height)
            continue;
        for (int dx = -slack; dx <= slack; ++dx)
        {
            int xx = x + dx;
            if (xx < 0 || xx >= to.width)
                continue;
            best = std::min(best, channelDistance(p, to.at(xx, yy)));
            if (best == 0)
                return 0;
        }
    }
    return best;
}

bool makeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

} // namespace

Picture fromImage(CCImage* image)
{
    Picture p;
    if (!cocos2d::ccImageToRGBA(image, p.rgba))
        return p;
    // Set only after the conversion succeeded, so a failure leaves a picture for which empty() is
    // true.
    p.width = image->getWidth();
    p.height = image->getHeight();
    return p;
}

Picture load(const std::string& path)
{
    CCImage* image = new CCImage();
    Picture p;
    if (image->initWithImageFile(path.c_str()))
        p = fromImage(image);
    image->release();
    return p;
}

bool savePng(const Picture& picture, const std::string& path)
{
    if (picture.empty())
        return false;
    CCImage* image = new CCImage();
    bool ok = image->initWithRGBA(&picture.rgba[0], picture.width, picture.height, false, false) &&
              image->saveToFile(path.c_str(), true);
    image->release();
    return ok;
}

Result compare(const Picture& ours, const Picture& reference, const Options& options)
{
    Result r;
    // The defaults of Result stay in place here, so a mismatch reads as fraction 1.0 and meanAbs
    // 255. An empty reference is caught as well, as its size cannot equal that of a non-empty
    // picture.
    if (ours.empty() || ours.width != reference.width || ours.height != reference.height)
        return r;
    r.sameSize = true;
    const size_t pixels = (size_t)ours.width * ours.height;
    const bool mapped = options.regions && options.regions->size() == pixels;
    r.mask.assign(pixels, 0);
    // The box starts inside out, so the first differing pixel sets all four edges; without one,
    // maxX stays -1.
    r.minX = ours.width;
    r.minY = ours.height;
    double sum = 0;
    for (int y = 0; y < ours.height; ++y)
    {
        for (int x = 0; x < ours.width; ++x)
        {
            int slack = options.slack;
            if (mapped)
            {
                unsigned char region = (*options.regions)[(size_t)y * ours.width + x];
                if (region == kIgnore)
                {
                    ++r.ignored;
                    continue;
                }
                if (region)
                    slack = region;
            }
            ++r.total;
            const unsigned char* a = ours.at(x, y);
            const unsigned char* b = reference.at(x, y);
            // Summed before the tolerance and slack are applied, so a shifted edge that does not
            // count as differing still raises the mean.
            for (int c = 0; c < 3; ++c)
                sum += std::abs((int)a[c] - (int)b[c]);
            if (channelDistance(a, b) <= options.tolerance)
                continue;
            // Both directions are needed: where a one-pixel line is missing from ours, our
            // background pixel finds its like beside the line in the reference, and only the
            // search from the reference's line pixel fails.
            if (nearestDistance(ours, reference, x, y, slack) <= options.tolerance &&
                nearestDistance(reference, ours, x, y, slack) <= options.tolerance)
                continue;
            r.mask[(size_t)y * ours.width + x] = 1;
            ++r.differing;
            r.minX = std::min(r.minX, x);
            r.minY = std::min(r.minY, y);
            r.maxX = std::max(r.maxX, x);
            r.maxY = std::max(r.maxY, y);
        }
    }
    // With every pixel ignored, total is 0 and both measures become 0 instead of dividing by zero.
    r.fraction = r.total ? (double)r.differing / r.total : 0.0;
    r.meanAbs = r.total ? sum / ((double)r.total * 3) : 0.0;
    return r;
}

void markRect(std::vector<unsigned char>& regions, int width, int height, int x0, int y0, int x1, int y1,
              unsigned char value)
{
    // A map of any other size is reset, which drops earlier marks.
    if (regions.size() != (size_t)width * height)
        regions.assign((size_t)width * height, 0);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    // x1 and y1 are exclusive: 2 to 5 marks columns 2, 3 and 4.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            unsigned char& r = regions[(size_t)y * width + x];
            // kIgnore is the highest value, so an ignored area stays ignored whatever overlaps it,
            // in either order.
            r = std::max(r, value);
        }
}

std::string Result::describe() const
{
    if (!sameSize)
        return "sizes differ";
    char buf[240];
    if (differing)
        snprintf(buf, sizeof buf, "%.3f%% of pixels differ (%d of %d; within x %d..%d, y %d..%d from the top), mean channel difference %.2f",
                 fraction * 100, differing, total, minX, maxX, minY, maxY, meanAbs);
    else
        snprintf(buf, sizeof buf, "no pixel differs (of %d), mean channel difference %.2f", total, meanAbs);
    std::string out = buf;
    if (ignored)
    {
        snprintf(buf, sizeof buf, "; %d pixels ignored", ignored);
        out += buf;
    }
    return out;
}

Picture diffPicture(const Picture& ours, const Picture& reference, const Result& result,
                    const std::vector<unsigned char>* regions)
{
    Picture d;
    if (!result.sameSize)
        return d;
    d.width = ours.width;
    d.height = ours.height;
    d.rgba.resize((size_t)d.width * d.height * 4);
    for (int y = 0; y < d.height; ++y)
    {
        for (int x = 0; x < d.width; ++x)
        {
            size_t i = (size_t)y * d.width + x;
            const unsigned char* a = ours.at(x, y);
            const unsigned char* b = reference.at(x, y);
            unsigned char* o = &d.rgba[i * 4];
            // A third of the mean brightness: white, 255 on each channel, becomes 765 / 9 = 85,
            // which leaves the tints visible.
            int grey = (b[0] + b[1] + b[2]) / 9;
            o[0] = o[1] = o[2] = (unsigned char)grey;
            o[3] = 255;
            unsigned char region = regions && regions->size() == result.mask.size() ? (*regions)[i] : 0;
            if (region == kIgnore)
            {
                o[2] = (unsigned char)std::min(255, grey + 60);
            }
            else if (result.mask[i])
            {
                o[0] = 255;
                o[1] = o[2] = 0;
            }
            else if (channelDistance(a, b) > 8)
            {
                // Also reached by pixels beyond the tolerance that the slack excused, as the mask
                // is 0 for them.
                o[0] = o[1] = 120;
            }
            else if (region)
            {
                o[1] = (unsigned char)std::min(255, grey + 40);
            }
        }
    }
    return d;
}

std::string outputFolder(const std::string& name)
{
    char exe[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = ".";
    if (n > 0)
    {
        exe[n] = 0;
        dir = exe;
        size_t slash = dir.rfind('/');
        dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    }
    dir += "/" + name;
    makeFolder(dir);
    return dir + "/";
}

} // namespace zr_image_compare
