#ifndef __ZR_ALERT_VIEW_H__
#define __ZR_ALERT_VIEW_H__

#include <string>
#include <vector>

class AlertView;

// Told which button closed an alert.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() {}
    virtual void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) = 0;
};

// A system alert: a title, a message and buttons numbered from 0. Every alert
// shown is recorded. In a desktop window the visible alerts are put up as
// dialogs by runDialogs(); elsewhere (headless, tests) an alert stays visible
// until clickButtonAtIndex answers it.
class AlertView
{
public:
    struct Record
    {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        int tag;
    };

    AlertView(const std::string& title, const std::string& message, AlertViewDelegate* delegate,
              const std::vector<std::string>& buttons, int tag = 0);
    ~AlertView();

    void show();
    bool isVisible() const { return m_visible; }
    // The player's choice: the alert closes, then its delegate (if any) is told.
    void clickButtonAtIndex(int index);

    const std::string& title() const { return m_record.title; }
    const std::string& message() const { return m_record.message; }
    const std::vector<std::string>& buttons() const { return m_record.buttons; }
    int tag() const { return m_record.tag; }

    // Every alert shown since the last clear, oldest first.
    static const std::vector<Record>& shown();
    static void clearShown();
    // The visible alert shown last, or null.
    static AlertView* visibleAlert();

    // Desktop windows: real dialogs for the visible alerts.
    static void setUseDialogs(bool on);
    static bool usesDialogs();
    // Puts up the visible alerts one after the other, each answered before the
    // next, until none is left; false when dialogs are off or can't be shown
    // (the alert then stays visible).
    static bool runDialogs();

private:
    Record m_record;
    AlertViewDelegate* m_delegate;
    bool m_visible;
};

#endif
