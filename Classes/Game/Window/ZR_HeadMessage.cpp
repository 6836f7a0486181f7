/*
 * Holds the fields of one queued message and owns the array of its parameters, which is made with
 * the object and released with it.
 */
#include "ZR_HeadMessage.h"

#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_HeadMessage::ZR_HeadMessage()
    : m_pArray(new CCArray())
    , m_type(0)
    , m_messageID(0)
{
}

ZR_HeadMessage::~ZR_HeadMessage()
{
    CC_SAFE_RELEASE(m_pArray);
}

int ZR_HeadMessage::getType()
{
    return m_type;
}

void ZR_HeadMessage::setType(int type)
{
    m_type = type;
}

int ZR_HeadMessage::getMessageID()
{
    return m_messageID;
}

void ZR_HeadMessage::setMessageID(int id)
{
    m_messageID = id;
}
