#ifndef __ZR_LAYERAIDGERBATBOX_H__
#define __ZR_LAYERAIDGERBATBOX_H__

#include "Game/Window/ZR_LayerWindow.h"

// The batch refresh window of one lieutenant slot (least form: it knows its slot).
class ZR_LayerAidGerBatBox : public ZR_LayerWindow
{
public:
    // The window of slot 0-5, autoreleased.
    static ZR_LayerAidGerBatBox* create(unsigned char slotIndex);
    virtual bool init(unsigned char slotIndex);
    unsigned char getSlotIndex() const { return m_slotIndex; }

protected:
    ZR_LayerAidGerBatBox() : m_slotIndex(0) {}
    unsigned char m_slotIndex;
};

#endif
