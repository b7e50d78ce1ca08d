#pragma once
// What the soft device knows of the pixels of its surfaces, each content
// named by its pixel version (unique in the process, and carried along by a
// flip): the recorded frame that drew it, the pixels that frame changed and
// where it was written since, and where it may differ from the picture
// last presented. A write through
// the device moves the record to the new version and widens both regions
// by the written rectangle; pixels changed in any other way get a new
// version without a record, and are then drawn and presented in full once.

#include "host/graphics/damage/FrameRecord.h"
#include "host/graphics/damage/RectList.h"
#include "host/graphics/presenters/Presenter.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TPixelsRecord {
    uint64_t version = 0;
    // The frame that drew the pixels (null: not a recorded frame), the
    // pixels it changed from those it began on, and the rectangles written
    // since. Elsewhere they are the pixels it began on.
    std::shared_ptr<const TFrameRecord> frame;
    TRectList changedByFrame;
    TRectList writtenSince;
    // Where they may differ from the picture presented last, when known.
    bool shownKnown = false;
    TRectList sinceShown;
};

class TFrameLedger {
public:
    // Records kept: the surfaces a device draws on, flips and presents.
    static constexpr size_t kMaxRecords = 8;

    const TPixelsRecord* Find(uint64_t version) const;
    // The pixels the frame drew, as they stand now; null when none do.
    const TPixelsRecord* FindDrawnBy(const TFrameRecord* frame) const;
    // A recorded frame turned the pixels 'before' into 'after', changing
    // them within 'changed'.
    void NoteFrame(uint64_t before, uint64_t after, std::shared_ptr<const TFrameRecord> frame,
                   const TRectList& changed);
    // Pixels 'before' became 'after' by a write within 'area'.
    void NoteWrite(uint64_t before, uint64_t after, const RECT& area);
    // Where the pixels may differ from the picture presented last (null:
    // anywhere, or not known), while the presenter has shown nothing else
    // since ('presents': its count of presents).
    const std::vector<RECT>* ShownDifference(uint64_t version, uint32_t presents) const;
    // The pixels of the version were presented, with what the presenter
    // found; its count of presents before and after.
    void NotePresent(uint64_t version, const TPresentChanges& changes, uint32_t before, uint32_t after);

private:
    TPixelsRecord* Take(uint64_t version);
    TPixelsRecord& Add(TPixelsRecord record);

    std::vector<TPixelsRecord> mRecords;  // oldest first
    uint32_t mPresents = 0;               // the presenter's count after the last present
};
