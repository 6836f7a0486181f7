#ifndef __ZR_TREASUREDELEGATE_H__
#define __ZR_TREASUREDELEGATE_H__

class SerBuffer;
class ZR_NodeTreasureUint;

// How the compose show window and the rob target panel reach the treasure-rob
// tab that hosts them.
class ZR_TreasureDelegate
{
public:
    virtual ~ZR_TreasureDelegate() {}

    // The rob or compose button was pressed for `slot`; the slot's complete
    // flag decides which.
    virtual void onControlButtonClicked(ZR_NodeTreasureUint* slot) = 0;
    // Asks for the rob targets of a recipe (10920); with `again` the recipe of
    // the previous request is asked again and `composeId` is ignored.
    virtual void cs_plunder_get_target_by_compose(unsigned short composeId, bool again) = 0;
    // Handles the target reply 10921; whether its result code is a known one (1 to 4).
    virtual bool sc_plunder_get_target_by_compose(SerBuffer* buffer) = 0;
};

#endif
