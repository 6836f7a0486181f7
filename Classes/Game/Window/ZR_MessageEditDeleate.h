#ifndef __ZR_MESSAGE_EDIT_DELEATE_H__
#define __ZR_MESSAGE_EDIT_DELEATE_H__

// Receiver of the text typed into the text-entry box (ZR_MessageBox5).
class ZR_MessageEditDeleate {
public:
    virtual ~ZR_MessageEditDeleate() {}
    virtual void setString(const char* text) = 0;
};

#endif
