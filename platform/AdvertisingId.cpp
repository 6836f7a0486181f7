/*
 * Makes a random identifier on the first request and hands back the same stored text after that,
 * counting each request.
 */
#include "AdvertisingId.h"

#include <cstdio>
#include <random>

AdvertisingId* AdvertisingId::shared()
{
    static AdvertisingId s_instance;
    return &s_instance;
}

const std::string& AdvertisingId::uuidString()
{
    ++m_asked;
    if (m_uuid.empty()) {
        std::random_device device;
        unsigned char b[16];
        for (int i = 0; i < 16; i += 4) {
            unsigned int r = device();
            // Splits each draw into four bytes, lowest first, so four draws fill b.
            for (int k = 0; k < 4; ++k) b[i + k] = (unsigned char)(r >> (8 * k));
        }
        b[6] = (unsigned char)((b[6] & 0x0F) | 0x40);  // version 4
        b[8] = (unsigned char)((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
        // Room for 32 digits, 4 hyphens and the ending zero, 37 characters.
        char text[40];
        snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                 b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                 b[14], b[15]);
        m_uuid = text;
    }
    return m_uuid;
}
