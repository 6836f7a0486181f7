/*
 * Builds an autoreleased bonus record whose name stays empty until it is set.
 */
#include "ZR_DestinyAttribute.h"

ZR_DestinyAttribute* ZR_DestinyAttribute::create(int type, float value)
{
    ZR_DestinyAttribute* attribute = new ZR_DestinyAttribute();
    attribute->setType(type);
    attribute->setValue(value);
    attribute->autorelease();
    return attribute;
}
