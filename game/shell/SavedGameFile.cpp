/*
 * Turns a saved game into bytes and back, and copies inventory items to and from the plain records
 * those bytes hold. Encoding lays the sections out in one fixed order, then puts letters and a
 * CRC-32 in front; decoding checks the CRC where there is one, then takes the sections in the same
 * order. Nothing in the bytes names a field, so TWriter and TReader, and EncodeLayout and
 * DecodeLayout, must change in step. The letters at the head of the layout tell which optional
 * sections follow, which keeps older files readable.
 */
#include "game/shell/SavedGameFile.h"

#include <cmath>
#include <cstring>
#include <set>

#include "core/base/Checksum.h"
#include "game/scenario/GameItem.h"

namespace {

constexpr size_t kTagLength = 4;
// The letters of a layout that holds both the hint charge and the owner. EncodeSavedGame puts the
// checksum header before them, so in a file it makes they stand at byte 8, not at byte 0.
constexpr uint8_t kFileTag[kTagLength] = {'T', 'W', 'S', '3'};
// The letters of the files written before the owner.
constexpr uint8_t kTagBeforeOwner[kTagLength] = {'T', 'W', 'S', '2'};
// The letters of the files written before the hint charge.
constexpr uint8_t kTagBeforeCharge[kTagLength] = {'T', 'W', 'S', 'G'};
// The letters of a file whose contents carry a checksum, and its size.
constexpr uint8_t kChecksummedTag[kTagLength] = {'T', 'W', 'S', 'C'};
constexpr size_t kChecksumSize = 4;

bool StartsWith(const uint8_t* data, size_t size, const uint8_t (&tag)[kTagLength])
{
    // The size is tested first, so that a file shorter than the letters is never read past its
    // end.
    return size >= kTagLength && std::memcmp(data, tag, kTagLength) == 0;
}

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    // Each byte is widened before the shift: a byte of 0x80 or more shifted by 24 as a plain int
    // would reach the sign bit. The bytes 01 02 00 00 give 513.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Appends values to a growing byte array. Numbers, flags and floats each take four bytes, and a
// string takes four for its length and then its characters.
class TWriter {
public:
    void Int(int32_t value) { Word(static_cast<uint32_t>(value)); }
    void Word(uint32_t value)
    {
        // Lowest byte first whatever the machine's own order, as TReader::Int expects: 258 becomes
        // 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void Flag(bool value) { Int(value ? 1 : 0); }
    void Float(float value)
    {
        int32_t word;
        // The float's bits are copied, not its value converted, so 1.5 keeps its fraction and
        // reads back exactly.
        std::memcpy(&word, &value, sizeof word);
        Int(word);
    }
    void String(const TString& text)
    {
        // The length goes first and no closing zero is written: a text of three characters takes
        // seven bytes.
        Int(text.Length());
        bytes.insert(bytes.end(), text.CStr(), text.CStr() + text.Length());
    }
    void Item(const SavedItem& item)
    {
        String(item.name);
        String(item.text);
        Float(item.x);
        Float(item.y);
        String(item.spriteName);
        Int(item.layer);
        Int(item.state);
        Int(item.inScene);
        String(item.effect);
        String(item.bigSpriteName);
        String(item.dialogText);
        String(item.inventorySpriteName);
        // The mini-game slot is left out here, because only the mini-game inventory stores it;
        // EncodeLayout writes it after the item.
        Flag(item.notListed);
    }

    std::vector<uint8_t> bytes;
};

// Reads forward through the bytes; the first failure sticks and names what
// could not be read.
class TReader {
public:
    TReader(const uint8_t* data, size_t size, size_t offset) : mData(data), mSize(size), mOffset(offset) {}

    bool AtEnd() const { return mOffset == mSize; }
    bool Failed() const { return mError.Length() > 0; }
    // Bytes beyond the last section are not the file's: it was written over
    // or joined to something else.
    void ExpectEnd()
    {
        if (!Failed() && !AtEnd())
            Fail("%s", "bytes after the end");
    }
    const TString& Error() const { return mError; }

    int32_t Int(const char* what)
    {
        // After a failure every read gives zero or an empty text without moving on, so callers may
        // read a whole record and ask Failed afterwards.
        if (Failed())
            return 0;
        // The offset never passes the size, since it moves only after a check like this one; the
        // subtraction therefore cannot wrap.
        if (mSize - mOffset < 4) {
            Fail("%s cut short", what);
            return 0;
        }
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(mData[mOffset + size_t(i)]) << (8 * i);
        mOffset += 4;
        return static_cast<int32_t>(value);
    }
    // A count of records that follow.
    int32_t Count(const char* what)
    {
        const int32_t count = Int(what);
        if (count < 0)
            Fail("%s is negative", what);
        // Zero after a failure, so a loop over the count does not start.
        return Failed() ? 0 : count;
    }
    // Any number other than 1 reads as false, 2 included.
    bool Flag(const char* what) { return Int(what) == 1; }
    float Float(const char* what)
    {
        const int32_t word = Int(what);
        float value;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
    // A float that must be finite. The hint charge is read this way because the std::clamp in
    // ReadSavedGame would let a NaN through.
    float Number(const char* what)
    {
        const float value = Float(what);
        if (!Failed() && !std::isfinite(value))
            Fail("%s is not a number", what);
        return value;
    }
    TString String(const char* what)
    {
        const int32_t length = Int(what);
        if (Failed())
            return TString();
        // The length is compared with the bytes left rather than added to the offset, so a huge
        // one cannot overflow: with 10 bytes left, 10 is accepted and 11 fails.
        if (length < 0 || size_t(length) > mSize - mOffset) {
            Fail("%s does not fit the file", what);
            return TString();
        }
        const TString text(reinterpret_cast<const char*>(mData + mOffset), length);
        mOffset += size_t(length);
        return text;
    }
    SavedItem Item()
    {
        SavedItem item;
        item.name = String("an item's name");
        item.text = String("an item's text");
        item.x = Float("an item's x");
        item.y = Float("an item's y");
        item.spriteName = String("an item's picture");
        item.layer = Int("an item's layer");
        item.state = Int("an item's state");
        item.inScene = Int("an item's scene flag");
        item.effect = String("an item's action");
        item.bigSpriteName = String("an item's big picture");
        item.dialogText = String("an item's body");
        item.inventorySpriteName = String("an item's inventory picture");
        item.notListed = Flag("an item's list flag");
        return item;
    }

private:
    void Fail(const char* format, const char* what)
    {
        mError = TString::Format(format, what);
        // The offset counts from the start of the whole file. A value cut short is reported where
        // it begins, but a bad count or length just after its four bytes: a negative key count
        // behind the checksum header and the letters (8 + 4 + 4) is reported at byte 16.
        mError += TString::Format(" at byte %zu", mOffset);
    }

    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
    TString mError;
};

}  // namespace

namespace {

// The file as it was written before the checksum.
std::vector<uint8_t> EncodeLayout(const SavedGame& game)
{
    TWriter out;
    // Each newer layout adds to the one before it, so there are no letters for an owner without a
    // charge: such a game is written with neither.
    const bool owned = game.hintCharge && game.owner;
    const uint8_t* tag = owned ? kFileTag : game.hintCharge ? kTagBeforeOwner : kTagBeforeCharge;
    out.bytes.assign(tag, tag + kTagLength);
    out.Int(int32_t(game.keys.size()));
    for (const auto& [key, value] : game.keys) {
        out.String(key);
        out.String(value);
    }
    out.Int(int32_t(game.records.size()));
    for (const ScenarioRecord& record : game.records) {
        out.Int(record.id);
        out.Int(int32_t(record.items.size()));
        for (const ItemStateRecord& item : record.items) {
            out.Int(item.state);
            out.Int(item.inScene);
            out.Flag(item.notListed);
            out.Flag(item.picked);
            out.Flag(item.flying);
        }
        out.Int(record.foundCount);
        out.Int(record.savedCounter);
        out.Int(record.huntTotal);
    }
    out.Int(int32_t(game.inventory.size()));
    for (const SavedItem& item : game.inventory)
        out.Item(item);
    out.Int(int32_t(game.miniInventory.size()));
    for (const SavedItem& item : game.miniInventory) {
        out.Item(item);
        // Follows its item directly, where DecodeLayout reads it; an item of the main inventory
        // comes back with the default slot.
        out.Int(item.miniSlot);
    }
    out.Int(game.screen);
    out.Int(game.screenAgain);
    // Each id once: records that share an id share its mark when read.
    std::set<int32_t> helped;
    for (const ScenarioRecord& record : game.records)
        if (record.helpShown)
            helped.insert(record.id);
    // Written even when it is zero, because the reader expects this count in every layout that has
    // letters. The set also puts the ids in ascending order.
    out.Int(int32_t(helped.size()));
    for (int32_t id : helped)
        out.Int(id);
    // Nothing marks here whether the charge is present: the letters chosen above say so.
    if (game.hintCharge)
        out.Float(*game.hintCharge);
    if (owned) {
        out.String(game.owner->playerName);
        out.String(game.owner->gameMark);
    }
    // The bytes are a member of the writer, so without the move the return would copy them.
    return std::move(out.bytes);
}

// Reads the file as it was written before the checksum, from start on.
bool DecodeLayout(const uint8_t* data, size_t size, size_t start, SavedGame& game, TString& error)
{
    // Both callers make sure that start is not beyond size, so the subtraction cannot wrap. A file
    // with none of the three letter groups begins directly with its key count.
    const bool owned = StartsWith(data + start, size - start, kFileTag);
    const bool charged = owned || StartsWith(data + start, size - start, kTagBeforeOwner);
    const bool tagged = charged || StartsWith(data + start, size - start, kTagBeforeCharge);
    // Counts are not trusted for reserving: each record must be read from
    // the bytes before the next one is tried.
    TReader in(data, size, start + (tagged ? kTagLength : 0));
    // Filled apart from the caller's game, which stays untouched unless the whole file reads well.
    SavedGame read;
    // A count far too large does no more than run until the bytes give out: the record that fails
    // ends the loop, and the half-read entry is dropped with the rest.
    for (int32_t i = 0, count = in.Count("the key count"); i < count && !in.Failed(); ++i) {
        TString key = in.String("a key");
        TString value = in.String("a key's value");
        read.keys.emplace_back(std::move(key), std::move(value));
    }
    for (int32_t i = 0, count = in.Count("the scenario count"); i < count && !in.Failed(); ++i) {
        ScenarioRecord record;
        record.id = in.Int("a scenario's id");
        for (int32_t k = 0, states = in.Count("a scenario's item count"); k < states && !in.Failed(); ++k) {
            ItemStateRecord item;
            item.state = in.Int("an item state");
            item.inScene = in.Int("an item's scene flag");
            item.notListed = in.Flag("an item's list flag");
            item.picked = in.Flag("an item's pick flag");
            item.flying = in.Flag("an item's flight flag");
            record.items.push_back(item);
        }
        record.foundCount = in.Int("a scenario's found count");
        record.savedCounter = in.Int("a scenario's saved count");
        record.huntTotal = in.Int("a scenario's hunt total");
        read.records.push_back(std::move(record));
    }
    for (int32_t i = 0, count = in.Count("the inventory count"); i < count && !in.Failed(); ++i)
        read.inventory.push_back(in.Item());
    for (int32_t i = 0, count = in.Count("the mini-game inventory count"); i < count && !in.Failed(); ++i) {
        read.miniInventory.push_back(in.Item());
        read.miniInventory.back().miniSlot = in.Int("an item's mini-game slot");
    }
    read.screen = in.Int("the screen");
    read.screenAgain = in.Int("the screen to resume at");
    // A file written before the letters holds its help marks only when one
    // was set.
    std::set<int32_t> helped;
    const int32_t marks = tagged || !in.AtEnd() ? in.Count("the help mark count") : 0;
    for (int32_t i = 0; i < marks && !in.Failed(); ++i)
        helped.insert(in.Int("a help mark"));
    // A mark reaches every record with its id; a mark whose id has no record is ignored.
    for (ScenarioRecord& record : read.records)
        record.helpShown = helped.count(record.id) > 0;
    if (charged)
        read.hintCharge = in.Number("the hint charge");
    if (owned) {
        SavedGameOwner owner;
        owner.playerName = in.String("the player's name");
        owner.gameMark = in.String("the game's mark");
        read.owner = std::move(owner);
    }
    // Asked before the result is judged, so that leftover bytes refuse the file like any other
    // failure.
    in.ExpectEnd();
    if (in.Failed()) {
        error = in.Error();
        return false;
    }
    game = std::move(read);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeSavedGame(const SavedGame& game)
{
    const std::vector<uint8_t> layout = EncodeLayout(game);
    TWriter out;
    out.bytes.assign(kChecksummedTag, kChecksummedTag + kTagLength);
    // The checksum covers the layout with its own letters, but not the four letters before it.
    out.Word(Crc32(layout.data(), layout.size()));
    out.bytes.insert(out.bytes.end(), layout.begin(), layout.end());
    return std::move(out.bytes);
}

// On failure returns false with the reason in error and leaves game as it was. A file without the
// checksum letters is read as a bare layout from byte 0.
bool DecodeSavedGame(const uint8_t* data, size_t size, SavedGame& game, TString& error)
{
    if (!StartsWith(data, size, kChecksummedTag))
        return DecodeLayout(data, size, 0, game, error);
    const size_t start = kTagLength + kChecksumSize;
    // Four to seven bytes stop here, before the checksum is read; exactly eight go on with an
    // empty layout, which cannot pass as a game because its key count is missing.
    if (size < start) {
        error = "the checksum cut short";
        return false;
    }
    // Compared before anything is parsed, so a damaged byte in the inner letters is not mistaken
    // for an older layout.
    if (Crc32(data + start, size - start) != ReadLittleEndian32(data + kTagLength)) {
        error = "its contents differ from their checksum";
        return false;
    }
    // The start is passed on instead of a shifted pointer, which keeps the byte positions in
    // errors those of the file.
    return DecodeLayout(data, size, start, game, error);
}

// Copies what the file can hold. The item's owner and loaded sprites are not among it, so
// ItemOfSaved sets those up anew; a field added to one function belongs in the other, and in both
// Item methods above.
SavedItem SavedItemOf(const CGameItem& item)
{
    SavedItem saved;
    saved.name = item.name;
    saved.text = item.text;
    saved.x = item.x;
    saved.y = item.y;
    saved.spriteName = item.spriteName;
    saved.layer = item.layer;
    saved.state = item.state;
    saved.inScene = item.inScene;
    saved.effect = item.effect;
    saved.bigSpriteName = item.bigSpriteName;
    saved.dialogText = item.dialogText;
    saved.inventorySpriteName = item.inventorySpriteName;
    saved.notListed = item.notListed;
    saved.miniSlot = item.miniSlot;
    return saved;
}

std::unique_ptr<CGameItem> ItemOfSaved(const SavedItem& saved)
{
    auto item = std::make_unique<CGameItem>();
    item->name = saved.name;
    item->text = saved.text;
    item->x = saved.x;
    item->y = saved.y;
    item->spriteName = saved.spriteName;
    item->layer = saved.layer;
    item->state = saved.state;
    item->inScene = saved.inScene;
    item->effect = saved.effect;
    item->bigSpriteName = saved.bigSpriteName;
    item->dialogText = saved.dialogText;
    item->inventorySpriteName = saved.inventorySpriteName;
    item->LoadSprites();
    // A saved item records no owner, so the rebuilt one starts without any.
    item->owner = nullptr;
    item->notListed = saved.notListed;
    item->miniSlot = saved.miniSlot;
    return item;
}
