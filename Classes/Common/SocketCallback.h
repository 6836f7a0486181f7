/*
 * Plain record that SocketClient keeps in its callback array, matches by message id and copies
 * into each queued response.
 */
#ifndef __SOCKET_CALLBACK_H__
#define __SOCKET_CALLBACK_H__

#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

// One registration: the owner and handler of a message id.
class SocketCallback : public CCObject {
public:
    // The owner must unregister before it is destroyed, since nothing here keeps it alive.
    SocketCallback(unsigned short proto, CCObject* owner, SEL_CallFuncND func)
        : m_proto(proto), m_pOwner(owner), m_func(func)
    {
    }

    virtual unsigned short getProto() const { return m_proto; }
    virtual void setProto(unsigned short proto) { m_proto = proto; }
    virtual CCObject* getOwner() const { return m_pOwner; }
    virtual void setOwner(CCObject* owner) { m_pOwner = owner; }
    virtual SEL_CallFuncND getFunc() const { return m_func; }
    virtual void setFunc(SEL_CallFuncND func) { m_func = func; }

private:
    unsigned short m_proto;
    CCObject* m_pOwner;  // not retained
    SEL_CallFuncND m_func;
};

NS_CC_EXT_END

#endif
