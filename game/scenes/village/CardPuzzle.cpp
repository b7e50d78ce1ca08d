#include "game/scenes/village/CardPuzzle.h"

#include "core/base/Log.h"
#include "core/graphics/Texture.h"
#include "core/windows/WindowStyle.h"
#include "game/overlay/MiniGameMenu.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/SceneDrawing.h"
#include "game/shell/GameMain.h"
#include "host/system/CRand.h"

namespace {

const CPuzzleSceneWindow::TSetup kSetup{.screenId = CCardPuzzle::kScreenId,
                                        .skipFunction = "SkipCardPuzzle",
                                        .skipWord = "Btn",
                                        .layers = {},
                                        .stepBeforeSkipButton = true,
                                        .solvedKey = ProgressKey::CardPuzzleIsFinished,
                                        .taskLine = "cardpuzzle_task"};

constexpr const char* kPatternKeys[CardTable::kSuits] = {"TrefleFileNameStart", "CarreauFileNameStart",
                                                         "CoeurFileNameStart", "PiqueFileNameStart"};
constexpr const char* kDefaultPatterns[CardTable::kSuits] = {"0", "1", "2", "3"};

// The bar spaces the cards this far apart, whatever its style says.
constexpr int32_t kBarItemGap = 44;
// A place's size without a silhouette picture.
constexpr int32_t kPlainWidth = 100;
constexpr int32_t kPlainHeight = 150;

// The saved grid's row of each suit, in the table's order of suits.
constexpr const char* kRowKeys[CardTable::kSuits] = {
    ProgressKey::Card_puzzle_minigame_trefle_items, ProgressKey::Card_puzzle_minigame_carreau_items,
    ProgressKey::Card_puzzle_minigame_coeur_items, ProgressKey::Card_puzzle_minigame_pique_items};
// The offered cards, kept beside the grid.
const CPuzzleSceneWindow::TBoardKeys kOfferKeys{ProgressKey::Card_puzzle_minigame_save,
                                                ProgressKey::Card_puzzle_minigame_offered_items};

// The suit's pattern of the style, or its default without one; a pattern
// that could name no card, or name cards with what is not a rank, is told in
// the log and the default taken.
TString NamePattern(const TWindowStyle& style, int32_t suit)
{
    const TString pattern = style.GetString(kPatternKeys[suit], "");
    if (pattern.Length() == 0)
        return kDefaultPatterns[suit];
    if (IsCardNamePattern(pattern))
        return pattern;
    TraceLog("CCardPuzzle: %s \"%s\" is not a pattern with one integer conversion; \"%s\" used", kPatternKeys[suit],
             pattern.CStr(), kDefaultPatterns[suit]);
    return kDefaultPatterns[suit];
}

}  // namespace

TWindow* CCardPuzzle::Create() { return new CCardPuzzle; }

TClassId CCardPuzzle::ClassId() { return ClassIdOf(&CCardPuzzle::Create); }

CCardPuzzle::CCardPuzzle() : CPuzzleSceneWindow(kSetup), mFinishedBefore(IsKeySet(ProgressKey::CardPuzzleIsFinished)) {}

CCardPuzzle::~CCardPuzzle()
{
    KeepBoard();
    if (!HandedOver())
        RemoveBarItems();
}

void CCardPuzzle::InitPuzzle(TWindowStyle& style)
{
    // Each visit builds the scene anew, unless a preload found it.
    mKeepsScenario = BuiltInPreload();
    if (CGameMain* game = CGameMain::GetInstance())
        game->SetMiniGameMode(true);
    LoadCards(style);
    const int32_t rows = LayOutSlots(style);
    const CardTable::TRankValues values{style.GetInt("FigursCardStart", 9), style.GetInt("FigursCardEnd", 11),
                                        style.GetInt("ACard", 12)};
    const auto faceOf = [this, &values](int32_t suit, int32_t rank) {
        const CCardPuzzleCard& card = *mBigCards[size_t(suit)][size_t(rank)];
        return CardTable::TFace{card.picture != nullptr, CardTable::RankValue(rank, values), card.name};
    };
    mTable.emplace(int32_t(mBigCards[0].size()), mColumns, rows, faceOf, CRand);
    mStartShown = IsKeySet(ProgressKey::CardPuzzleStartDlg);
    mCheckSolved = false;
    // A saved game keeps the bar's cards of its visit: the bar is made anew
    // from the offers.
    RemoveBarItems();
    SayLastWordsAgainIf(mFinishedBefore);
    // Finished before (the game was closed over its last words): the table
    // as its end left it, every card on its place, nothing offered.
    if (mFinishedBefore) {
        DealOrRestore();
        mTable->Skip();
        return;
    }
    if (!DealOrRestore() ||
        !RestoreBoard(kOfferKeys, [this](const TString& text) { return mTable->RestoreOffers(text); }))
        mTable->Offer(CardTable::kAllSuits);
    OfferInBar();
    // Left whole before its tick came (the last card laid, then a close): it
    // ends on the first tick.
    mCheckSolved = mTable->IsSolved();
}

void CCardPuzzle::LoadCards(const TWindowStyle& style)
{
    const TString bigFolder = style.GetString("CardsPath", "");
    const TString miniFolder = style.GetString("MiniCardsPath", "");
    const int32_t ranks = style.GetInt("NumOfCardsPerColour", 13);
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit) {
        const TString pattern = NamePattern(style, suit);
        mBigCards[size_t(suit)].clear();
        mMiniCards[size_t(suit)].clear();
        for (int32_t rank = 0; rank < ranks; ++rank) {
            const TString name = CardNameOf(pattern, rank);
            mBigCards[size_t(suit)].push_back(std::make_unique<CCardPuzzleCard>(bigFolder, name, suit));
            mMiniCards[size_t(suit)].push_back(std::make_unique<CCardPuzzleCard>(miniFolder, name, suit));
        }
    }
}

int32_t CCardPuzzle::LayOutSlots(const TWindowStyle& style)
{
    const TString silhouetteFile = style.GetString("SiluetImage", "");
    const TTexturePtr silhouette = silhouetteFile.Length() > 0 ? TTexture::Get(silhouetteFile, 0) : nullptr;
    const int32_t width = silhouette ? silhouette->GetWidth() : kPlainWidth;
    const int32_t height = silhouette ? silhouette->GetHeight() : kPlainHeight;
    const TPoint start(style.GetInt("CardPosStartX", 264), style.GetInt("CardPosStartY", 16));
    const TPoint gap(style.GetInt("CardGapX", 30), style.GetInt("CardGapY", 10));
    mColumns = std::max(style.GetInt("ColNum", 5), 0);
    const int32_t rows = std::max(style.GetInt("RowNum", 4), 0);
    mSlots.clear();
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < mColumns; ++column)
            mSlots.emplace_back(TPoint(start.x + column * (width + gap.x), start.y + row * (height + gap.y)),
                                silhouette);
    return rows;
}

bool CCardPuzzle::DealOrRestore()
{
    if (ReadFlag(ProgressKey::Card_puzzle_minigame_save)) {
        CardTable::TRowTexts rows;
        for (int32_t suit = 0; suit < CardTable::kSuits; ++suit)
            rows[size_t(suit)] = ReadKey(kRowKeys[suit]);
        if (mTable->Restore(ReadKey(ProgressKey::Card_puzzle_minigame_start_indx), rows))
            return true;
        TraceLog("CCardPuzzle: the saved grid does not fit the cards; dealt anew");
    }
    mTable->Deal();
    WriteKey(ProgressKey::Card_puzzle_minigame_start_indx, mTable->Start());
    return false;
}

TBoardTexts CCardPuzzle::BoardTexts() const
{
    const std::optional<CardTable::TRowTexts> rows = mTable && !mFinishedBefore ? mTable->Save() : std::nullopt;
    if (!mScenario || !rows)
        return {};
    TBoardTexts texts = BoardKept(kOfferKeys, mTable->OffersText());
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit)
        texts.emplace_back(kRowKeys[suit], (*rows)[size_t(suit)]);
    return texts;
}

void CCardPuzzle::RemoveBarItems() const
{
    CGameMain* game = CGameMain::GetInstance();
    for (size_t index = game ? game->GetMiniInventoryCount() : 0; index > 0; --index) {
        CGameItem* item = game->GetMiniInventoryItem(index - 1);
        if (item->miniSlot == kScreenId)
            game->RemoveMiniInventoryItem(item, false);
    }
}

void CCardPuzzle::OfferInBar() const
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return;
    RemoveBarItems();
    for (int32_t suit = 0; suit < CardTable::kSuits; ++suit) {
        const int32_t rank = mTable->OfferedRank(suit);
        if (rank < 0)
            continue;
        const CCardPuzzleCard& card = *mMiniCards[size_t(suit)][size_t(rank)];
        auto item = std::make_unique<CGameItem>();
        item->name = card.name;
        item->state = suit;
        item->inventorySprite = card.picture;
        item->miniSlot = kScreenId;
        game->AppendMiniInventoryItem(std::move(item));
    }
}

std::optional<size_t> CCardPuzzle::FindPlaceAt(const TPoint& point) const
{
    for (size_t index = 0; mTable && index < mSlots.size(); ++index)
        if (!mTable->PlaceAt(index).filled && mSlots[index].Contains(point))
            return index;
    return std::nullopt;
}

const CCardPuzzleCard* CCardPuzzle::BigCardAt(size_t place) const
{
    const int32_t rank = mTable->PlaceAt(place).rank;
    const size_t suit = place / size_t(mColumns);
    return rank < 0 || suit >= mBigCards.size() ? nullptr : mBigCards[suit][size_t(rank)].get();
}

bool CCardPuzzle::OnMouseUp(const TPoint& point)
{
    CGameMain* game = CGameMain::GetInstance();
    CGameItem* held = game ? game->GetSelectedMiniInventoryItem() : nullptr;
    if (!held)
        return true;
    ArmSkip();
    const std::optional<size_t> place = FindPlaceAt(point);
    if (!place || !mTable->Place(held->state, *place)) {
        game->ReturnItemToMiniInventory(point.x, point.y);
        return true;
    }
    game->SetSelectedMiniInventoryIndex(-1);
    // The card laid is kept on the table as it leaves the bar.
    KeepBoard();
    OfferInBar();
    mCheckSolved = true;
    return true;
}

void CCardPuzzle::SkipGame()
{
    if (!mTable)
        return;
    mTable->Skip();
    RemoveBarItems();
    mCheckSolved = true;
}

void CCardPuzzle::SayLastWords() { ShowLabelDialog("card_puzzle_end_dlg"); }

CSceneWindow::EStep CCardPuzzle::StepPuzzle()
{
    CGameMain* game = CGameMain::GetInstance();
    if (CMiniGameMenu* bar = game ? game->GetMiniGameBar() : nullptr) {
        bar->SetItemGap(kBarItemGap);
        // Each suit's card keeps its place in the bar when another suit
        // runs out.
        bar->SetPlaces(CardTable::kSuits);
    }
    if (mCheckSolved) {
        mCheckSolved = false;
        if (mTable && mTable->IsSolved()) {
            WriteKey(ProgressKey::CardPuzzleIsFinished, 1);
            SayLastWords();
        }
    }
    if (!mStartShown) {
        mStartShown = true;
        if (HasGameState())
            ShowWordsUntilRead(ProgressKey::CardPuzzleStartDlg, "card_puzzle_start_dlg");
    }
    return EStep::kStay;
}

void CCardPuzzle::DrawContent()
{
    CPuzzleSceneWindow::DrawContent();
    for (size_t index = 0; mTable && index < mSlots.size(); ++index) {
        const CCardPuzzleCard* card = BigCardAt(index);
        if (mTable->PlaceAt(index).filled && card) {
            // The card's top-left corner on the place's.
            const TTexturePtr texture = card->picture->GetTexture();
            const TPoint& corner = mSlots[index].corner;
            card->picture->spec.SetPosition(TVec2(float(corner.x) + float(texture->GetWidth()) * 0.5f,
                                                  float(corner.y) + float(texture->GetHeight()) * 0.5f));
            card->picture->Draw(IdentitySpec(), -1);
        } else if (mSlots[index].silhouette) {
            mSlots[index].silhouette->Draw(IdentitySpec(), -1);
        }
    }
}
