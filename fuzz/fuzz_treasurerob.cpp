// Treasure-robbing replies that carry lists or fight records: the first byte
// picks the reply (10902, 10908, 10913, 10916, 10921), the rest is its
// payload, handed to the treasure-robbing manager as the dispatcher hands a
// reply.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"

#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {10902, 10908, 10913, 10916, 10921};
// The smallest target records on the wire (empty names).
const size_t kTargetSize = 24;
const size_t kTarget121Size = 26;

ZR_MessageSink g_quiet;

// Recipes 1 and 2, so that compose lists have states to set.
void writeRecipes()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    const char recipes[] = "<c><Compose Composeid=\"1\" GenerateItemId=\"14002\" Material1=\"14101\" NumberMaterial1=\"1\"/>"
                           "<Compose Composeid=\"2\" GenerateItemId=\"14003\" Material1=\"14201\" NumberMaterial1=\"1\"/></c>";
    zrfuzz::WriteFile("xml/item/compose.xml", (const uint8_t*)recipes, sizeof(recipes) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    writeRecipes();
    ZR_TreasureScrambleManager* rob = ZR_TreasureScrambleManager::getInstance();
    const unsigned short id = kReplies[data[0] % 5];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    rob->onServerMsgRecv(nullptr, response);
    response->release();

    // Only whole records are kept: never more than the payload carries.
    if (rob->getFightRoleList().size() * kTargetSize > size || rob->getFightRoleList121().size() * kTarget121Size > size)
        abort();
    unsigned long long sum = rob->getFreeTime();
    for (const auto& entry : rob->getComposeMap())
        sum += entry.second.state + entry.second.stateValue;
    for (const sRoleInformation121& t : rob->getFightRoleList121())
        sum += t.materialID + t.roleName.size() + t.guildName.size();
    (void)sum;
    // Each input starts from a new manager.
    ZR_TreasureScrambleManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
