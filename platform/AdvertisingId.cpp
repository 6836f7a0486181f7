#include "AdvertisingId.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace {

std::mutex s_mutex;
bool s_tracking = false;
std::string s_identifier;

std::string randomUuid()
{
    std::random_device device;
    std::mt19937_64 gen(((unsigned long long)device() << 32) ^ device());
    unsigned char b[16];
    for (unsigned char& c : b) c = (unsigned char)(gen() & 0xFF);
    b[6] = (unsigned char)((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = (unsigned char)((b[8] & 0x3F) | 0x80);  // variant 1
    char text[37];
    snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
             b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

}  // namespace

bool AdvertisingId::isTrackingEnabled()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_tracking;
}

void AdvertisingId::setTrackingEnabled(bool on)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_tracking = on;
}

std::string AdvertisingId::identifier()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_identifier.empty()) s_identifier = randomUuid();
    return s_identifier;
}

void AdvertisingId::setIdentifier(const std::string& text)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_identifier = text;
}
