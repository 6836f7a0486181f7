#ifndef __SOCKET_REQUEST_H__
#define __SOCKET_REQUEST_H__

#include "cocoa/CCObject.h"

class SerBuffer;

NS_CC_EXT_BEGIN

// One outgoing game-server message (its buffer, the reply id as tag), or the
// record naming the owner and handler of one received message.
class SocketRequest : public CCObject {
public:
    SocketRequest();
    ~SocketRequest();

    SerBuffer* getRequestData() { return m_pData; }
    unsigned int getRequestDataSize() const;

    // A message framed up to its payload: the leading zero byte and `id`
    // written; the caller writes the payload and passes it to send().
    static SocketRequest* begin(unsigned short id);
    // Ends the frame of a request from begin(), sends it with `reply` as tag
    // and releases it; false when it could not be sent.
    static bool send(SocketRequest* request, unsigned short reply);
    // Frames a message that carries nothing but its id and sends it with
    // `reply` as tag; false when it could not be sent.
    static bool sendEmpty(unsigned short id, unsigned short reply);

    void setTag(unsigned short tag) { m_uTag = tag; }
    unsigned short getTag() const { return m_uTag; }

    void setResponseCallback(CCObject* target, SEL_CallFuncND selector)
    {
        m_pTarget = target;
        m_pSelector = selector;
    }
    CCObject* getTarget() const { return m_pTarget; }
    SEL_CallFuncND getSelector() const { return m_pSelector; }

private:
    SerBuffer* m_pData;
    unsigned short m_uTag;
    CCObject* m_pTarget;  // not retained
    SEL_CallFuncND m_pSelector;
};

NS_CC_EXT_END

#endif
