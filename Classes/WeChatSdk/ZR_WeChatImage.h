#ifndef __ZR_WECHATIMAGE_H__
#define __ZR_WECHATIMAGE_H__

#include <string>
#include <vector>

// Image steps of a picture share: the JPEG re-encoding that makes the share
// image small, its PNG data and the square thumbnail.
class ZR_WeChatImage
{
public:
    // RGBA pixels, rows top-down.
    struct Pixels
    {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
        bool empty() const { return width <= 0 || height <= 0; }
    };

    // Reads a PNG or JPEG file (a full path).
    static bool load(const std::string& path, Pixels& out);
    // Decodes PNG or JPEG data.
    static bool decode(const std::vector<unsigned char>& data, Pixels& out);
    // JPEG data at `quality` (1..100); alpha is dropped.
    static bool encodeJpeg(const Pixels& pixels, int quality, std::vector<unsigned char>& out);
    // PNG data of the colour channels.
    static bool encodePng(const Pixels& pixels, std::vector<unsigned char>& out);
    // The centred square of a width x height picture whose side is the
    // smaller dimension: its left, top and side.
    static void centreSquare(int width, int height, int& left, int& top, int& side);
    // That square scaled to side x side pixels (each pixel the mean of the
    // source pixels it covers).
    static Pixels thumbnail(const Pixels& pixels, int side);
};

#endif
