// Fight records and fight rewards of replies: the input as a message buffer
// holding a record, then a reward block and a star score.

#include <cstdint>

#include "Game/Battle/ZR_NetStructFight.h"
#include "SerBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65535)
        return 0;
    SerBuffer buffer;
    for (size_t i = 0; i < size; ++i)
        buffer.WriteUINT8(data[i]);
    ZR_NetStructFight net(1, 0, "100000", 0, 0, 0, 0);
    sc_fight* fight = net.sc_fight_request(&buffer);
    p_reward* reward = net.sc_fight_sore(&buffer, net.sc_fight_reward(&buffer));
    if (fight)
    {
        // Walk what was decoded: every target list ends within its 7 bytes.
        int targets = 0;
        for (const p_action* a = fight->actionList; a; a = a->next)
            for (int i = 0; i < 7 && a->targets[i]; ++i)
                ++targets;
        (void)targets;
    }
    ZR_NetStructFight::freeFight(fight);
    ZR_NetStructFight::freeReward(reward);
    return 0;
}
