#ifndef ZR_TESTS_WINDOW_HELP_TEST_SUPPORT_H
#define ZR_TESTS_WINDOW_HELP_TEST_SUPPORT_H

// A help window whose text a test gives, as a feature's help window gives its own.

#include <string>

#include "Game/Window/ZR_LayerCommonHelp.h"

namespace helptest {

class TextHelp : public ZR_LayerCommonHelp
{
public:
    static TextHelp* create(const std::string& text)
    {
        TextHelp* help = new TextHelp();
        help->m_text = text;
        if (help->init())
        {
            help->autorelease();
            return help;
        }
        delete help;
        return nullptr;
    }
    void loadDetail(std::string& text) override
    {
        ++loads;
        passedEmpty = text.empty();
        text = m_text;
    }
    int loads = 0;
    bool passedEmpty = false;

private:
    std::string m_text;
};

}  // namespace helptest

#endif
