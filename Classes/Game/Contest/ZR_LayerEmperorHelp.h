#ifndef __ZR_LAYEREMPERORHELP_H__
#define __ZR_LAYEREMPERORHELP_H__

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

// The emperor contest's rules: the text of "xml/kingup_help_content.xml".
class ZR_LayerEmperorHelp : public ZR_LayerCommonHelp
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerEmperorHelp* create();
    // The root element's "des"; `text` stays as it was when there is none.
    virtual void loadDetail(std::string& text);

protected:
    virtual const char* layoutFile() const;
};

#endif
