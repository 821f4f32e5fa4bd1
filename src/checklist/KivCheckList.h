#pragma once
// The owner-drawn check list: a header band of columns over one row per item, a tri-state check
// box, an image and a caption in the first column and the item's sub-item texts in the others.
// The rows, columns and their options live in the objects; every change repaints through the
// canvas. Scrolling, in-place editing, hints and sorting keep their places here as the minimal
// behaviour the painting and input need.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"

class TKivCheckList;
class TKivListItem;
class TKivListColumn;

enum TItemsDrawStyle { AsEND, asPath, asManiac };
enum THeaderStyle { hsNormal, hsWinXP, hsTheme };
enum Tkey { H_KEY_CLASSES_ROOT, H_KEY_CURRENT_USER, H_KEY_LOCAL_MACHINE };
enum TsortSens { ssAscendent, ssDescendent };
enum TsortType { stString, stHex, stFloat, stInteger, stDate, stTime, stDateTime, stFileSize };
enum TeditType { edEdit, edComboBox, edSpinEdit };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// What a point of the control is, as HitTest classifies it.
enum TKivHitKind { hkNone, hkHeaderCaption, hkItem, hkSubItem, hkColumnDivider };

using TcustomPaint = std::function<void(TObject* Sender, bool& DefaultPaint)>;
using TColumnClick = std::function<void(TObject* Sender, TKivListColumn* Column)>;
using TColumnResize = std::function<void(TObject* Sender, TKivListColumn* Column)>;
using TItemCheck = std::function<void(TObject* Sender, TKivListItem* Item)>;
using TItemClick = std::function<void(TObject* Sender, TKivListItem* Item)>;
using TSubItemClick = std::function<void(TObject* Sender, TKivListItem* Item, int Subitem)>;
using TOnHint = std::function<void(TObject* Sender, std::string& HintText, TKivListItem* Item)>;
using TStartEditEvent = std::function<void(TObject* Sender, TKivListItem* Item, int Column, bool& cancel)>;
using TStopEditEvent = std::function<void(TObject* Sender, TKivListItem* Item, int Column)>;

// The sub-item texts of one row. Adding, deleting and writing one text tell the control; inserting,
// clearing and assigning the whole list do not.
class TSubItems : public TStringList {
public:
    explicit TSubItems(TKivCheckList* AOwner)
        : FOwner(AOwner)
    {
    }
    int Add(const std::string& s);
    void Delete(int index);
    void Put(int index, const std::string& s);
    void Insert(int index, const std::string& s);
    void Assign(const TSubItems& source) { Items = source.Items; }
    const std::string& operator[](int index) const { return Strings(index); }

    TKivCheckList* FOwner;
};

// Where the registry saving keeps its settings; filled in with the sorting.
class TRegistrySaving : public TObject {
public:
    // The key is RegistryKey + RegistrySubkey below KeyRoot; an empty subkey takes the control's Name.
    std::string RegistryKey = "SOFTWARE\\TKivCheckList\\";
    std::string RegistrySubkey;
    bool SaveSizes = true;
    bool SaveSortSettings = true;
    Tkey KeyRoot = H_KEY_LOCAL_MACHINE;
};

// The scroll bars' steps and width; filled in with the scrolling.
class TScrollBarProperties : public TObject {
public:
    int HSmallStep = 1;
    int HLargeStep = 5;
    int VLargeStep = 90;
    int WidthSCrollbars = 16;
    // Not a setting: the vertical small step follows ItemHeight.
    int VSmallStep = 18;
};

class TKivListColumns;
class TKivListItems;

class TKivListColumn : public TObject {
public:
    explicit TKivListColumn(TKivListColumns* collection);
    ~TKivListColumn() override;
    TKivListColumn(const TKivListColumn&) = delete;
    TKivListColumn& operator=(const TKivListColumn&) = delete;

    int Index() const;
    // The column's name wherever one is shown.
    const std::string& DisplayName() const { return FCaption; }
    void Assign(const TKivListColumn& source);

    TAlignment HeaderAlignment() const { return FHeaderAlignment; }
    void SetHeaderAlignment(TAlignment v) { Store(FHeaderAlignment, v); }
    int Border() const { return FBorder; }
    void SetBorder(int v) { Store(FBorder, v); }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { Store(FCaption, v); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v) { Store(FImageIndex, v); }
    int Width() const { return FWidth; }
    // Kept within MinWidth and MaxWidth; a negative result is ignored.
    void SetWidth(int v);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int v);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int v);
    TsortType SortType() const { return FSortType; }
    void SetSortType(TsortType v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { Store(FVisible, v); }
    bool UseHidenPart() const { return FUseHidenPart; }
    void SetUseHidenPart(bool v);
    int Offset() const { return FOffset; }
    void SetOffset(int v) { Store(FOffset, v); }
    int ImageOffset() const { return FImageOffset; }
    void SetImageOffset(int v) { Store(FImageOffset, v); }
    TAlignment ItemsAlignment() const { return FItemsAlignment; }
    void SetItemsAlignment(TAlignment v) { Store(FItemsAlignment, v); }
    TeditType EditType() const { return FEditType; }
    void SetEditType(TeditType v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    const TStringList& ComboLines() const { return FComboLines; }
    void SetComboLines(const TStringList& v) { FComboLines = v; }
    bool BlockSort = false;
    bool ShowProcentBar() const { return FShowProcentBar; }
    void SetShowProcentBar(bool v) { Store(FShowProcentBar, v); }
    TColor ProcentBarColor() const { return FProcentBarColor; }
    void SetProcentBarColor(TColor v) { Store(FProcentBarColor, v); }
    bool UsecolumnProcentBarColor() const { return FUsecolumnProcentBarColor; }
    void SetUsecolumnProcentBarColor(bool v) { Store(FUsecolumnProcentBarColor, v); }
    bool UseCaptionProcentBar() const { return FUseCaptionProcentBar; }
    void SetUseCaptionProcentBar(bool v) { Store(FUseCaptionProcentBar, v); }

private:
    template <typename T> void Store(T& field, const T& v)
    {
        if (field == v)
            return;
        field = v;
        Changed();
    }
    void Changed();
    TKivCheckList* Control() const;
    bool IsSortColumn() const;

    TKivListColumns* FCollection;
    TAlignment FHeaderAlignment = taLeftJustify;
    int FBorder = 1;
    std::string FCaption;
    int FImageIndex = -1;
    int FWidth = 100;
    int FMaxWidth = 0;
    int FMinWidth = 0;
    TsortType FSortType = stString;
    bool FVisible = true;
    bool FUseHidenPart = true;
    int FOffset = 3;
    int FImageOffset = 3;
    TAlignment FItemsAlignment = taLeftJustify;
    TeditType FEditType = edEdit;
    bool FReadOnly = true;
    TStringList FComboLines;
    bool FShowProcentBar = false;
    TColor FProcentBarColor = clRed;
    bool FUsecolumnProcentBarColor = true;
    bool FUseCaptionProcentBar = true;
};

class TKivListColumns : public TObject {
public:
    explicit TKivListColumns(TKivCheckList* AOwner)
        : FOwner(AOwner)
    {
    }
    ~TKivListColumns() override { Clear(); }
    TKivListColumns(const TKivListColumns&) = delete;
    TKivListColumns& operator=(const TKivListColumns&) = delete;

    TKivCheckList* Owner() const { return FOwner; }
    TKivListColumn* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TKivListColumn* operator[](int index) const { return FItems[static_cast<size_t>(index)]; }
    int IndexOf(const TKivListColumn* column) const;
    void Delete(int index);
    void Clear();
    void Assign(const TKivListColumns& source);

private:
    friend class TKivListColumn;
    TKivCheckList* FOwner;
    std::vector<TKivListColumn*> FItems;
};

class TKivListItem : public TObject {
public:
    explicit TKivListItem(TKivListItems* collection);
    ~TKivListItem() override;
    TKivListItem(const TKivListItem&) = delete;
    TKivListItem& operator=(const TKivListItem&) = delete;

    int Index() const;
    // Copies another row's contents, its selection through Selected (so a single-select list keeps
    // one selected row), and tells the control once.
    void Assign(const TKivListItem& source);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { Store(FCaption, v); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v) { Store(FImageIndex, v); }
    TSubItems& SubItems() { return *FSubItems; }
    const TSubItems& SubItems() const { return *FSubItems; }
    // A null source is ignored.
    void SetSubItems(const TSubItems* v);
    // False whenever the row shows no check box, whatever its flag.
    bool Checked() const { return FVisibleCheck && FChecked; }
    void SetChecked(bool v);
    bool Selected() const { return FSelected; }
    void SetSelected(bool v);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    std::string Hidenpart;
    int Offset() const { return FOffset; }
    void SetOffset(int v) { Store(FOffset, v); }
    int ImageOffset() const { return FImageOffset; }
    void SetImageOffset(int v) { Store(FImageOffset, v); }
    bool VisibleCheck() const { return FVisibleCheck; }
    void SetVisibleCheck(bool v) { Store(FVisibleCheck, v); }
    TColor Background() const { return FBackground; }
    void SetBackground(TColor v) { Store(FBackground, v); }
    const TBitmap& Icon() const { return FIcon; }
    void SetIcon(const TBitmap& v);
    bool SortMark = false;
    TColor ProcentBarColor() const { return FProcentBarColor; }
    void SetProcentBarColor(TColor v) { Store(FProcentBarColor, v); }
    // Per sub-item image index into the control's SubItemImageList.
    std::vector<int> SubItemImages;

    // The row's rectangle in the first column, as painted now (also remembered in the item).
    TRect DisplayRect();
    // The rectangle of sub-item SubIndex (column SubIndex + 1); empty for a bad index.
    TRect SubItemRect(int SubIndex);

    // The raw flag behind Checked.
    bool CheckedFlag() const { return FChecked; }
    // The selection flag written without telling anyone (keyboard and ClearSelection).
    void SetSelectedFlag(bool v) { FSelected = v; }

private:
    friend class TKivListItems;
    template <typename T> void Store(T& field, const T& v)
    {
        if (field == v)
            return;
        field = v;
        Changed();
    }
    void Changed();
    TKivCheckList* Control() const;

    TKivListItems* FCollection;
    std::string FCaption;
    int FImageIndex = -1;
    std::unique_ptr<TSubItems> FSubItems;
    bool FChecked = true;
    bool FSelected = false;
    TCheckBoxState FState = cbChecked;
    int FOffset = 3;
    TRect FDisplayRect;
    int FImageOffset = 3;
    bool FVisibleCheck = true;
    TColor FBackground = clWhite;
    TBitmap FIcon;
    TColor FProcentBarColor = clRed;
};

class TKivListItems : public TObject {
public:
    explicit TKivListItems(TKivCheckList* AOwner)
        : FOwner(AOwner)
    {
    }
    ~TKivListItems() override;
    TKivListItems(const TKivListItems&) = delete;
    TKivListItems& operator=(const TKivListItems&) = delete;

    TKivCheckList* Owner() const { return FOwner; }
    TKivListItem* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TKivListItem* operator[](int index) const { return FItems[static_cast<size_t>(index)]; }
    int IndexOf(const TKivListItem* item) const;
    void Delete(int index);
    // Inside one update: frozen, then re-sorted and repainted once.
    void Clear();
    void Assign(const TKivListItems& source);
    // While an update runs the control shows its last picture and item changes do not repaint.
    void BeginUpdate();
    void EndUpdate();
    int UpdateDepth() const { return FUpdateDepth; }

private:
    friend class TKivListItem;
    friend class TKivCheckList;
    TKivCheckList* FOwner;
    std::vector<TKivListItem*> FItems;
    int FUpdateDepth = 0;
};

// One cell or header section to draw.
struct RButton {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    TColor LightColor = clWhite;
    TColor DarkColor = clBlack;
    TColor FillColor = clWhite;
    int EdgeWidth = 0;
    bool Raised = true;
    std::string Caption;
    TAlignment Alignment = taLeftJustify;
    const TBitmap* Image = nullptr;
    const TBitmap* Arrow = nullptr;
    int ArrowOffset = 0;
    bool UseTexture = false;
    bool Themed = false;
    bool NoFill = false;
    bool VerticalEdges = true;
    bool HorizontalEdges = true;
    int Offset = 0;
    int ImageOffset = 0;

    TRect Rect() const { return { Left, Top, Right, Bottom }; }
    void SetRect(const TRect& r) { Left = r.Left, Top = r.Top, Right = r.Right, Bottom = r.Bottom; }
};

// A scroll bar's state as the painting and the keyboard need it, until the bars are real controls.
struct TKivScrollState {
    bool Visible = false;
    int Position = 0;
    int Max = 0;
    int Size = 16;
    void SetPosition(int v) { Position = v < 0 ? 0 : v > Max ? Max : v; }
};

class TKivCheckList : public TCustomControl {
public:
    explicit TKivCheckList(TComponent* AOwner);
    ~TKivCheckList() override;

    // --- Data ---
    TKivListColumns& Columns() { return *FColumns; }
    void SetColumns(const TKivListColumns& v) { FColumns->Assign(v); }
    TKivListItems& Items() { return *FItems; }
    void SetItems(const TKivListItems& v) { FItems->Assign(v); }
    // The first selected row in index order, or nullptr.
    TKivListItem* Selected() const;
    void ExchangeItems(int Index1, int Index2);
    void ClearSelection();
    void ToggleItemCheck(int Index);
    // Sorting comes with the sort keys; until then the rows keep their order.
    void Sort();
    void ToggleSortDirection(int Column);
    // Column widths and sort order in the control's own registry key (RegistrySaving).
    void LoadRegistrySettings();
    void SaveRegistrySettings();
    void HideEditors();
    void StartEdit(int Row, int Column);
    // Recomputes the bars' ranges from the rows and columns.
    void UpdateScrollBars(int Depth);
    void AutoSizeColumn(int ColumnIndex);
    void AutoSizeColumns(bool ProcessMessages);

    // --- Input ---
    TKivHitKind HitTest(int X, int Y, bool QueryOnly);
    TKivListItem* ItemAt(int X, int Y);
    int ColumnAtX(int X, int& Hits);
    int ColumnAtX(int X)
    {
        int hits = 0;
        return ColumnAtX(X, hits);
    }
    int RowAtY(int Y, int& Hits);
    void EnsureFocusedVisible(bool JumpToEnd);

    // --- Derived geometry ---
    int HeaderBand() const { return FHeaderVisible ? FHeaderHeight : 0; }
    int HScrollOffset() const { return HorzScroll.Visible ? -HorzScroll.Position : 0; }
    int VScrollOffset() const { return VertScroll.Visible ? -VertScroll.Position : 0; }
    int TotalColumnsWidth() const;
    // 1 with a single border, else 0: the inset of rows and header.
    int BorderWidth() const { return BorderStyle == TBorderStyle::bsSingle ? 1 : 0; }

    // --- Properties with rules ---
    void SetBorderStyle(TBorderStyle v);
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool v) { StoreAndPaint(FCheckBoxes, v); }
    bool HeaderVisible() const { return FHeaderVisible; }
    void SetHeaderVisible(bool v);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int v) { StoreAndPaint(FHeaderHeight, v); }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int v);
    int CheckSize() const { return FCheckSize; }
    // Refused above ItemHeight.
    void SetCheckSize(int v);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool v);
    THeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void SetHeaderStyle(THeaderStyle v);
    int ManiacStyle() const { return FManiacStyle; }
    void SetManiacStyle(int v);
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* v);
    TImageList* SubItemImageList() const { return FSubItemImageList; }
    void SetSubItemImageList(TImageList* v);
    // A list removed from under the control: the reference goes.
    void Notification(TObject* AComponent);
    int SortColumn() const { return FSortColumn; }
    void SetSortColumn(int v) { StoreAndPaint(FSortColumn, v); }
    TsortSens SortSens() const { return FSortSens; }
    void SetSortSens(TsortSens v) { StoreAndPaint(FSortSens, v); }
    void SetCursor(TCursor v);
    void SetControlColor(TColor v);
    // Always the one version text; writing it does nothing.
    std::string Version() const { return "Versiune 14 iulie 2006 - 12.6"; }

    // --- Plain options: read at the next paint (call Invalidate after changing one at run time) ---
    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    TBitmap ImageCheck, ImageUNCheck, ImageGrayCheck;
    TBitmap ImageArrowUp, ImageArrowDown;
    bool UseImageArrow = true;
    bool UseThemeCheck = true;
    int RightOffsetArrow = 0;
    bool ThemeHotTrack = true;
    TBitmap ItemTexture;
    bool UseItemtexture = false;
    TBitmap HeaderTexture;
    bool UseHeadertexture = false;
    TColor UnUsedHeaderColor = clSilver;
    TBitmap UnUsedHeadertexture;
    bool EntireRow = false;
    bool EntireColumns = false;
    TColor HeaderColor = clBtnFace;
    bool HeaderAutoSort = true;
    TFont FontHeader { "Tahoma", -13, 0, clBlack };
    TColor ItemsColor = clWindow;
    TColor CheckItemColor = clWindow;
    TColor GrayCheckItemColor = clGray;
    TColor SelectColor = clNavy;
    bool UseItemSelectionTheme = false;
    TColor SelectFontColor = clWhite;
    TRegistrySaving RegistrySaving;
    bool ShowVerticalGrid = false;
    bool ShowHorizontalGrid = false;
    int GridSize = 1;
    TColor GridColor = clGray;
    bool RowSelect = true;
    TColor HeaderSeparatorColor = clBlack;
    TColor HeaderMouseOverColor = clBlack;
    TColor HeaderMouseOverTextColor = clBlack;
    TColor HeaderUnderlineColor = clBlack;
    TColor HeaderUnderlineMouseOverColor = clBlack;
    TBitmap HeaderMouseOverTexture;
    bool StretchHeadertexture = false;
    bool StretchItemtexture = false;
    bool UseItemsBackground = false;
    TScrollBarProperties ScrollBarsProperties;
    bool TransparentImages = true;
    bool USEBackgroundStreach = true;
    TColor SelectColorNoFocus = clBtnFace;
    bool UseCheckEventRuntime = false;
    TItemsDrawStyle ItemsDrawStyle = AsEND;
    int ResizeColumn = -1;
    bool UseAutocomplete = false;
    bool ForceHint = false;
    bool InhibitStandardHint = false;

    // --- Events ---
    TNotifyEvent OnVScroll, OnHScroll;
    TStartEditEvent OnStartEdit;
    TStopEditEvent OnStopEdit;
    TcustomPaint OnPaint;
    TColumnClick OnColumnClick;
    TColumnResize OnColumnResize;
    TColumnClick OnColumnDblClick;
    TItemCheck OnItemCheck;
    TItemClick OnItemClick;
    TSubItemClick OnSubItemClick;
    TItemClick OnItemDblClick;
    TSubItemClick OnSubItemDblClick;
    TNotifyEvent OnStartSort, OnEndSort;
    TNotifyEvent OnAfterResize;
    TOnHint OnHint;

    // --- State the input and the painting share ---
    int FocusedIndex = -1;
    int SelectionAnchor = -1;
    int PressedRow = -1;
    int PressedColumn = -1;
    int HotColumn = -1;
    TKivHitKind MouseDownKind = hkNone;
    TCursor SavedCursor = crDefault;
    int LastMouseX = 0;
    bool CtrlOnlyDown = false;
    bool TogglingCheck = false;
    bool Frozen = false;
    bool SortSuppressed = false;
    TRect BackgroundRect;
    TKivScrollState HorzScroll, VertScroll { false, 0, 0, 16 };

    // Asks for a repaint of the whole control; RepaintCount tells how often that was asked.
    void Repaint();
    int RepaintCount() const { return FRepaints; }
    // Runs after any row changed: bars and a repaint, unless frozen.
    void ItemsChanged();
    // Repaints only that row when the control is not frozen.
    void ItemChanged(TKivListItem& item);
    void ColumnsChanged();
    // The theme manager's notification (its kind).
    void ThemeNotify(int kind);

    // The decoded messages, all of the control's input in one place.
    void WndProc(TMessage& Message) override;
    void CreateParams(TCreateParams& Params) override;
    void Loaded() override;
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

    // Draws a cell: fill, edge rings, image, text and arrow.
    void DrawCell(TCanvas& canvas, RButton Cell, unsigned Flags);
    void DrawThemedHeaderCell(TCanvas& canvas, RButton Cell, bool Hot, bool Pressed, unsigned Flags);
    // Tiles or stretches a picture over Rect, clipped to it.
    void DrawTexture(TCanvas& canvas, TRect Rect, const TBitmap& Bitmap, bool Stretch, bool UseBackgroundRect);

private:
    template <typename T> void StoreAndPaint(T& field, const T& v)
    {
        if (field == v)
            return;
        field = v;
        Repaint();
    }
    // The stages after the header; an exception inside ends them.
    void PaintContents(TCanvas& canvas);
    void PaintHeader(TCanvas& canvas, TColor& selectColor);
    void PaintRows(TCanvas& canvas, TColor selectColor, TColor selectFontColor, int& t);
    void PaintGrid(TCanvas& canvas);
    // Fills the bar for the cell's text and makes the caption its percentage.
    void PaintProcentBar(
        TCanvas& canvas, RButton& cell, const TKivListColumn& column, const TKivListItem& item, bool firstColumn);
    // Left edge of a visible column, before the scroll offset.
    int ColumnLeft(int index) const;
    // The focused state as the painting sees it.
    bool PaintFocused();
    bool ThemeCanDraw(const TThemedElementDetails& details) const;
    void MakeDefaultPictures();
    TRect ClientBox() const { return { 0, 0, Width(), Height() }; }

    std::unique_ptr<TKivListColumns> FColumns;
    std::unique_ptr<TKivListItems> FItems;
    bool FCheckBoxes = true;
    bool FHeaderVisible = true;
    int FHeaderHeight = 22;
    int FItemHeight = 18;
    int FCheckSize = 13;
    bool FMultiSelect = false;
    THeaderStyle FHeaderStyle = hsNormal;
    int FManiacStyle = 0;
    TImageList* FImageList = nullptr;
    TImageList* FSubItemImageList = nullptr;
    int FSortColumn = 0;
    TsortSens FSortSens = ssAscendent;
    // Where the last left press happened, for the double click that follows it.
    TPoint FLastDown;
    // Repaint requests since creation, so the update freezing can be checked.
    int FRepaints = 0;
};

// A picture stretched to w x h by nearest pixels (the canvas draws pictures at their own size).
TBitmap StretchPicture(const TBitmap& source, int w, int h);
