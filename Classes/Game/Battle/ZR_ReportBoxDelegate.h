#ifndef __ZR_REPORTBOXDELEGATE_H__
#define __ZR_REPORTBOXDELEGATE_H__

class ZR_NodeReportBox;

// What a list of battle report rows does with their buttons; the row asks the
// nearest ancestor that implements it.
class ZR_ReportBoxDelegate
{
public:
    virtual ~ZR_ReportBoxDelegate() {}
    virtual void onBeatBackClicked(ZR_NodeReportBox* row) = 0;
    virtual void onReplayClicked(ZR_NodeReportBox* row) = 0;
};

#endif
