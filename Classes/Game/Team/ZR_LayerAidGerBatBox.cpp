#include "ZR_LayerAidGerBatBox.h"

ZR_LayerAidGerBatBox* ZR_LayerAidGerBatBox::create(unsigned char slotIndex)
{
    ZR_LayerAidGerBatBox* box = new ZR_LayerAidGerBatBox();
    if (box->init(slotIndex))
    {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool ZR_LayerAidGerBatBox::init(unsigned char slotIndex)
{
    if (!CCLayer::init())
        return false;
    m_slotIndex = slotIndex;
    return true;
}
