/*
 * Builds a filled reward entry that stays in the autorelease pool, so a caller that keeps it has
 * to retain it.
 */
#include "RewardTempleteValue.h"

RewardTempleteValue* RewardTempleteValue::create(unsigned char type, unsigned short valueID, unsigned int number)
{
    RewardTempleteValue* value = new RewardTempleteValue();
    value->setType(type);
    value->setValueID(valueID);
    value->setNumber(number);
    value->autorelease();
    return value;
}
