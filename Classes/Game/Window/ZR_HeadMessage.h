#ifndef __ZR_HEADMESSAGE_H__
#define __ZR_HEADMESSAGE_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One queued broadcast of the header: its message id, and what its payload
// carried (a notice text, a template id, a player's name, parameters).
class ZR_HeadMessage : public cocos2d::CCObject
{
public:
    ZR_HeadMessage();
    virtual ~ZR_HeadMessage();

    // The message id it arrived with.
    virtual int getType();
    virtual void setType(int type);
    // The template id of a 10307 or 10308 broadcast (signed 16-bit).
    virtual int getMessageID();
    virtual void setMessageID(int id);

    // The notice text of a 10301 broadcast.
    const char* getString() const { return m_text.c_str(); }
    void setString(const std::string& text) { m_text = text; }
    // The player a congratulation line names.
    const char* getRoleName() const { return m_roleName.c_str(); }
    void setRoleName(const std::string& name) { m_roleName = name; }
    // Parameters (texts) and entries (ZR_MessageSpItem) in payload order.
    cocos2d::CCArray* getArray() { return m_pArray; }

private:
    std::string m_text;
    std::string m_roleName;
    cocos2d::CCArray* m_pArray;
    int m_type;
    int m_messageID;
};

#endif
