#include "AlertView.h"

AlertViews* AlertViews::shared()
{
    static AlertViews s_instance;
    return &s_instance;
}

int AlertViews::show(const AlertView& alert)
{
    AlertView shown = alert;
    shown.id = m_nextId++;
    m_visible.push_back(shown);
    return shown.id;
}

bool AlertViews::dismiss(int id, int buttonIndex)
{
    for (std::vector<AlertView>::iterator it = m_visible.begin(); it != m_visible.end(); ++it) {
        if (it->id != id) continue;
        AlertView alert = *it;
        if (alert.delegate) alert.delegate->alertViewWillDismiss(alert, buttonIndex);
        for (std::vector<AlertView>::iterator j = m_visible.begin(); j != m_visible.end(); ++j) {
            if (j->id == id) {
                m_visible.erase(j);
                break;
            }
        }
        if (alert.delegate) alert.delegate->alertViewDidDismiss(alert, buttonIndex);
        return true;
    }
    return false;
}
