/*
 * Keeps a small vector of records, searched linearly by version, and moves them along as pixels
 * change. NoteFrame and NoteWrite carry a record's difference from the shown picture over to the
 * new version; NotePresent widens or resets it; ShownDifference hands it out only while the
 * present counts agree. Pointers into the vector last only until a record is added or erased.
 */
#include "host/graphics/damage/FrameLedger.h"

#include <algorithm>

TPixelsRecord* TFrameLedger::Take(uint64_t version)
{
    auto found = std::find_if(mRecords.begin(), mRecords.end(),
                              [&](const TPixelsRecord& record) { return record.version == version; });
    return found == mRecords.end() ? nullptr : &*found;
}

const TPixelsRecord* TFrameLedger::Find(uint64_t version) const
{
    return const_cast<TFrameLedger*>(this)->Take(version);
}

// Compares addresses, not contents; the shared pointer in the record keeps the frame alive, so its
// address cannot be reused meanwhile.
const TPixelsRecord* TFrameLedger::FindDrawnBy(const TFrameRecord* frame) const
{
    auto found = std::find_if(mRecords.begin(), mRecords.end(),
                              [&](const TPixelsRecord& record) { return record.frame.get() == frame; });
    return found == mRecords.end() ? nullptr : &*found;
}

TPixelsRecord& TFrameLedger::Add(TPixelsRecord record)
{
    // When full, the record added first goes; a NoteWrite does not renew a record's place.
    if (mRecords.size() >= kMaxRecords)
        mRecords.erase(mRecords.begin());
    mRecords.push_back(std::move(record));
    return mRecords.back();
}

void TFrameLedger::NoteFrame(uint64_t before, uint64_t after, std::shared_ptr<const TFrameRecord> frame,
                             const TRectList& changed)
{
    TPixelsRecord record;
    record.version = after;
    record.frame = std::move(frame);
    record.changedByFrame = changed;
    // Copies what is needed before the erase, which invalidates 'old'. Without an old record,
    // shownKnown stays false.
    if (TPixelsRecord* old = Take(before)) {
        record.shownKnown = old->shownKnown;
        record.sinceShown = old->sinceShown;
        record.sinceShown.Add(changed);
        mRecords.erase(mRecords.begin() + (old - mRecords.data()));
    }
    // Keeps one record per version, since Take returns the first match.
    if (TPixelsRecord* stale = Take(after))
        mRecords.erase(mRecords.begin() + (stale - mRecords.data()));
    Add(std::move(record));
}

void TFrameLedger::NoteWrite(uint64_t before, uint64_t after, const RECT& area)
{
    TPixelsRecord* record = Take(before);
    // Without a record the new version stays unknown too.
    if (!record)
        return;
    record->version = after;
    record->writtenSince.Add(area);
    record->sinceShown.Add(area);
}

// Null means unknown; an empty list means nothing differs. The list belongs to the record, so use
// it before the ledger changes again.
const std::vector<RECT>* TFrameLedger::ShownDifference(uint64_t version, uint32_t presents) const
{
    if (presents != mPresents)
        return nullptr;
    const TPixelsRecord* record = Find(version);
    return record && record->shownKnown ? &record->sinceShown.Rects() : nullptr;
}

void TFrameLedger::NotePresent(uint64_t version, const TPresentChanges& changes, uint32_t before, uint32_t after)
{
    // Every content differs from the new picture where it differed from the
    // old one or where the picture changed; nothing is known once something
    // else was shown in between.
    const bool followed = before == mPresents;
    mPresents = after;
    for (TPixelsRecord& record : mRecords) {
        // Once lost, this returns only through a present that is known and covered. With mPresents
        // at 5, a present starting from 7 clears it for every record.
        record.shownKnown = record.shownKnown && changes.known && followed;
        for (const RECT& rect : changes.found)
            record.sinceShown.Add(rect);
    }
    if (!changes.known || !changes.covered)
        return;
    TPixelsRecord* shown = Take(version);
    if (!shown) {
        TPixelsRecord record;
        record.version = version;
        shown = &Add(std::move(record));
    }
    // Must follow the loop, which has just widened this record too.
    shown->shownKnown = true;
    shown->sinceShown.Clear();
}
