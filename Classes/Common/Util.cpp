/*
 * Collects independent static helpers that share no state: number text, a fixed attribute block,
 * folder creation and timer intervals.
 */
#include "Util.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include <sys/stat.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "MakeFolders.h"
#include "SerBuffer.h"

unsigned long long Util::StringToU64(std::string text)
{
    std::string::size_type i = 0;
    while (i < text.size() && isspace((unsigned char)text[i]))
        ++i;
    unsigned long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        unsigned long long digit = (unsigned long long)(text[i] - '0');
        // Tested before multiplying, as the product itself could wrap. With 1844674407370955161
        // read so far, a next digit 5 gives exactly ULLONG_MAX, while 6 exceeds the limit and
        // returns early.
        if (value > (ULLONG_MAX - digit) / 10)
            return ULLONG_MAX;  // too large: the maximum, not a wrapped value
        value = value * 10 + digit;
    }
    return value;
}

std::string Util::U64ToString(unsigned long long value)
{
    // The largest value has 20 digits, so 24 bytes also hold the terminator.
    char text[24];
    snprintf(text, sizeof text, "%llu", value);
    return text;
}

bool Util::read_p_add_attr(SerBuffer* buffer, unsigned short* values16, unsigned int* values32)
{
    if (!buffer)
        return true;
    for (int i = 0; i < 14; ++i)
        buffer->ReadUINT16(values16 + i);
    for (int i = 0; i < 2; ++i)
        buffer->ReadUINT32(values32 + i);
    return true;
}

bool Util::createFileWithPath(const char* path)
{
    if (!path) return false;
    std::string text(path);
    std::string::size_type slash = text.rfind('/');
    if (slash == std::string::npos) return true;
    std::string directory = text.substr(0, slash);
    struct stat info;
    // "a/b/c.txt" tests "a/b". An existing folder gives false, which tells
    // VersionManager::writeFile that a second try is pointless.
    if (!directory.empty() && stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return false;
    if (!directory.empty())
        zr::makeFolders(directory);
    return true;
}

void Util::setTimerInterval(cocos2d::CCObject* target, cocos2d::SEL_SCHEDULE selector, float interval)
{
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    // The present paused state is passed on, so a new interval does not wake a paused target.
    if (scheduler && scheduler->isScheduled(selector, target))
        scheduler->scheduleSelector(selector, target, interval, scheduler->isTargetPaused(target));
}
