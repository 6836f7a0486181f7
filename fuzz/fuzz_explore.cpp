// Exploration replies that carry lists: the input is a run of messages (a
// selector byte, a u16 length, the payload); the selector picks the reply
// (its low six bits modulo 12: the explore step 10502 read as the quick-explore panel reads it,
// then 10505, 10509, 10513, 10519, 10521, 10702, 10705, 10711, 10713, 10721,
// 10730) and the payload goes to the explorer manager as the dispatcher hands
// it; bit 0x40 first sends a purchase and bit 0x80 a refresh, so that their
// replies are the manager's. Afterwards every active encounter is a template, listed once, and the
// shops point into the active list.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"

namespace {

const unsigned short kReplies[] = {10502, 10505, 10509, 10513, 10519, 10521,
                                   10702, 10705, 10711, 10713, 10721, 10730};

const char kTable[] = "<chapters><chapter id=\"1\" type=\"1\"/><chapter id=\"2\" type=\"4\"/>"
                      "<chapter id=\"3\" type=\"5\"/><chapter id=\"6666\" type=\"3\" shopid=\"32\"/>"
                      "<chapter id=\"8888\" type=\"2\" shopid=\"31\"/></chapters>";

const char kChapter[] = "<chapters><Dungeon ID=\"11\"/><Dungeon ID=\"12\"/></chapters>";

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    static bool written = false;
    if (!written)
    {
        zrfuzz::WriteFile("xml/chapter/adventurelist.xml", (const uint8_t*)kTable, sizeof(kTable) - 1);
        zrfuzz::WriteFile("xml/chapter/chapter_1.xml", (const uint8_t*)kChapter, sizeof(kChapter) - 1);
        written = true;
    }
    ZR_ExplorerManager* manager = ZR_ExplorerManager::getInstance();
    manager->initDungeonsByChapterID(1);
    zrfuzz::ForEachMessage(data, size, [manager](uint8_t selector, const uint8_t* payload, size_t length) {
        const unsigned short id = kReplies[(selector & 0x3F) % 12];
        if (selector & 0x40)
            manager->cs_shop_buy(32, 3, 1);
        if (selector & 0x80)
            manager->cs_shop_refresh(31);
        if (id != 10502)
        {
            zrfuzz::Deliver(manager, id, payload, length);
            return;
        }
        SerBuffer buffer;
        for (size_t i = 0; i < length; ++i)
            buffer.WriteUINT8(payload[i]);
        const int result = manager->sc_explore_one(&buffer);
        if (result == 1 || result == 6)
        {
            unsigned int value = 0;
            unsigned char crit = 0;
            buffer.ReadUINT32(&value);
            buffer.ReadUINT32(&value);
            buffer.ReadUINT32(&value);
            buffer.ReadUINT8(&crit);
        }
    });

    cocos2d::CCArray* active = manager->getExplorerArray();
    for (unsigned int i = 0; i < active->count(); ++i)
    {
        ZR_ExplorerData* e = static_cast<ZR_ExplorerData*>(active->objectAtIndex(i));
        if (manager->getExplorerInAllDataByID(e->getID()) != e)
            abort();
        for (unsigned int k = i + 1; k < active->count(); ++k)
            if (active->objectAtIndex(k) == e)
                abort();
    }
    if (manager->getGerShop() && !active->containsObject(manager->getGerShop()))
        abort();
    if (manager->getItemShop() && !active->containsObject(manager->getItemShop()))
        abort();
    ZR_ExplorerManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
