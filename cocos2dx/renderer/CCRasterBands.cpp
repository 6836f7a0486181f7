// Bands: a batch's commands binned by the bands of rows they touch, and a band
// drawn from its binned commands (by the workers of CCRasterWorkers.h).

#include "renderer/CCRasterWorkers.h"

#include <algorithm>
#include <vector>

NS_CC_BEGIN

static inline int bandTop(int height, int band, int bands)
{
    return (int)((long long)height * band / bands);
}

void CCSoftwareRenderer::binCommands(Batch& batch, int bands)
{
    batch.bandKept.clear();
    // Counted, then filled in command order: each band's list keeps the drawing order.
    const int height = batch.target.height;
    std::vector<int>& bandStart = batch.bandStart;
    std::vector<int>& bandCmds = batch.bandCmds;
    const std::vector<Cmd>& cmds = batch.cmds;
    bandStart.assign((size_t)bands + 1, 0);
    auto rowsOf = [](const Cmd& c, int& a, int& b) {
        if (c.kind == 1) { a = c.clip[1]; b = c.clip[3]; }
        else { a = c.rowMin; b = c.rowMax; }
    };
    // each band's first row, and the band of each row
    std::vector<int> tops((size_t)bands + 1), bandOfRow((size_t)std::max(height, 0));
    for (int band = 0; band <= bands; ++band) tops[(size_t)band] = bandTop(height, band, bands);
    for (int band = 0; band < bands; ++band)
        for (int row = tops[(size_t)band]; row < tops[(size_t)band + 1]; ++row) bandOfRow[(size_t)row] = band;
    auto firstBand = [&](int row) { return bandOfRow[(size_t)std::max(row, 0)]; };
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<int> fill;
        if (pass == 1)
        {
            for (int b = 0; b < bands; ++b) bandStart[b + 1] += bandStart[b];
            bandCmds.resize((size_t)bandStart[bands]);
            fill.assign(bandStart.begin(), bandStart.end() - 1);
        }
        for (size_t i = 0; i < cmds.size(); ++i)
        {
            int a, b;
            rowsOf(cmds[i], a, b);
            if (a >= b || b <= 0 || a >= height || height <= 0) continue;
            for (int band = firstBand(a); band < bands && tops[(size_t)band] < b; ++band)
            {
                if (pass == 0) ++bandStart[band + 1];
                else bandCmds[(size_t)fill[band]++] = (int)i;
            }
        }
    }
    // The bands with the most to draw go first, so that the last ones handed out are short
    // and no thread is left waiting long for another's.
    std::vector<int>& order = batch.bandOrder;
    order.resize((size_t)bands);
    for (int b = 0; b < bands; ++b) order[(size_t)b] = b;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return bandStart[x + 1] - bandStart[x] > bandStart[y + 1] - bandStart[y];
    });
}

void CCSoftwareRenderer::rasterBinnedBand(const Batch& batch, int turn, int bands)
{
    const int band = batch.bandOrder[(size_t)turn];
    const int height = batch.target.height;
    const int first = batch.bandStart[band], count = batch.bandStart[band + 1] - first;
    if (!batch.bandKept.empty() && batch.bandKept[(size_t)band]) return;
    if (count > 0)
        rasterCommands(batch, &batch.bandCmds[(size_t)first], count, bandTop(height, band, bands),
                       bandTop(height, band + 1, bands));
}

NS_CC_END
