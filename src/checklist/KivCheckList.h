#pragma once
// The owner-drawn check list: a header band of columns over one row per item, a tri-state check
// box, an image and a caption in the first column and the item's sub-item texts in the others.
// The rows, columns and their options live in the objects; every change repaints through the
// canvas. Two scroll bar controls move the view; three editor controls edit a cell in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/StrRoutines.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"
#include "ui/ScrollBars.h"
#include "ui/Spin.h"
#include "ui/StdCtrls.h"

class TKivCheckList;
class TKivListItem;
class TKivListColumn;
class TKivCheckListAccess;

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
    // Trades texts with another row's list, telling no one (sorting).
    void Swap(TSubItems& other) { Items.swap(other.Items); }
    const std::string& operator[](int index) const { return Strings(index); }

    TKivCheckList* FOwner;
};

// Where the control keeps its column widths and sort settings in the registry: the key
// RegistryKey + RegistrySubkey below the root KeyRoot names.
class TRegistrySaving : public TObject {
public:
    std::string RegistryKey = "SOFTWARE\\TKivCheckList\\";
    // Empty: the control's Name is used (and stored back) when the settings are read or written.
    std::string RegistrySubkey;
    bool SaveSizes = true;
    bool SaveSortSettings = true;
    Tkey KeyRoot() const { return FKeyRoot; }
    // A value outside the three roots leaves the root as it was.
    void SetKeyRoot(Tkey v);
    plat::HKEY Root() const { return FRoot; }

private:
    Tkey FKeyRoot = H_KEY_LOCAL_MACHINE;
    plat::HKEY FRoot = 0x80000002; // HKEY_LOCAL_MACHINE
};

// The scroll bars' steps and thickness, read from and written to the bars themselves. The
// vertical small step has no setting: it follows ItemHeight.
class TScrollBarProperties : public TObject {
public:
    explicit TScrollBarProperties(TKivCheckList& control)
        : FControl(control)
    {
    }
    int HSmallStep() const;
    void SetHSmallStep(int v);
    int HLargeStep() const;
    void SetHLargeStep(int v);
    int VLargeStep() const;
    // A later change of ItemHeight sets it again.
    void SetVLargeStep(int v);
    // The larger of the horizontal bar's height and the vertical bar's width.
    int WidthSCrollbars() const;
    void SetWidthSCrollbars(int v);

private:
    TKivCheckList& FControl;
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
    // Trades contents with another row (what ExchangeItems moves), telling no one: the sort
    // moves rows this way while the control is frozen.
    void SwapContents(TKivListItem& other);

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
    // Before a row goes: its editor closes and the control no longer names it.
    void Forget(TKivListItem* item);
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

class TKivCheckList : public TCustomControl {
    friend class TKivListItems;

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

    // --- Sorting and the registry (KivCheckListSort.cpp) ---
    // Orders the rows by SortColumn, SortSens and that column's SortType; the focused row keeps
    // the focus.
    void Sort();
    // Sorts rows L ... R in place.
    void QuickSort(int L, int R);
    // Negative, zero or positive as ItemA goes before, with or after ItemB. A row without the
    // compared text, or a text that does not read as SortKind, goes after every valid one.
    int CompareItems(
        const TKivListItem* ItemA, const TKivListItem* ItemB, int Column, TsortSens Sens, TsortType SortKind);
    // The direction a header click on Column leaves.
    void ToggleSortDirection(int Column);
    // Column widths and sort settings from and to the key RegistrySaving names. Failures keep
    // what the control has; a write that is refused is skipped silently.
    void LoadRegistrySettings();
    void SaveRegistrySettings();

    // --- Scrolling, column sizing, editing, type-ahead, hints (KivCheckListScroll.cpp) ---
    // Visibility, range and page of both bars from the rows and columns; Depth bounds the
    // recursion of two bars whose visibility depends on each other.
    void UpdateScrollBars(int Depth);
    void LayoutScrollBars();
    // Change notification of both bars.
    void ScrollBarChanged(TScrollBar* Bar);
    TScrollBar& VertBar() { return *FVertBar; }
    TScrollBar& HorzBar() { return *FHorzBar; }
    const TScrollBar& VertBar() const { return *FVertBar; }
    const TScrollBar& HorzBar() const { return *FHorzBar; }
    // Max or Position of a visible bar, else 0.
    int HScrollMax() const;
    int HScrollPos() const;
    int VScrollMax() const;
    int VScrollPos() const;
    // Values outside 0 ... Max are ignored.
    void SetHScrollPos(int Value);
    void SetVScrollPos(int Value);
    void DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    void DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    // After every change of size: ResizeColumn takes the change of width.
    void Resize();
    void AutoSizeColumns(bool ProcessMessages);
    void AutoSizeColumn(int ColumnIndex);
    void StartEdit(int Row, int Column);
    // Commits an open editor into its cell, then hides the editors.
    void FinishEdit(TWinControl* Editor);
    // Hides the three editors; what was typed is dropped.
    void HideEditors();
    void EditorKeyDown(TObject* Sender, int& Key, TShiftState Shift);
    void AttachEditorKeys();
    void DetachEditorKeys();
    // The focus leaves the list or an editor for window to: the editors close unless it goes to
    // one of them.
    void FocusLeaving(plat::HWND to);
    bool EditorVisible() const;
    TEdit& Editor() { return *FEditor; }
    TSpinEdit& SpinEditor() { return *FSpinEditor; }
    TComboBox& ComboEditor() { return *FComboEditor; }
    void KeyPress(char32_t& Key) override;
    void FindIncremental();
    void ScrollToFocused();
    void DoHintShow(THintInfo& Info) override;

    // --- Accessibility (KivCheckListAccess.cpp) ---
    // What WM_GETOBJECT hands a client; it outlives the list, detached, while a client holds it.
    const std::shared_ptr<TKivCheckListAccess>& Access();
    // Raises an accessibility event for a child of the client area (a window is needed).
    void NotifyAccess(plat::DWORD event, long child);
    // A row's check changed: its state event, unless the rows are being rebuilt.
    void AnnounceState(TKivListItem& item);
    // The selection and then the focus event, each only when its row changed since last raised.
    void AnnounceSelection();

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
    int HScrollOffset() const { return -HScrollPos(); }
    int VScrollOffset() const { return -VScrollPos(); }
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
    // A change sorts at once.
    void SetSortColumn(int v);
    TsortSens SortSens() const { return FSortSens; }
    void SetSortSens(TsortSens v);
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
    TScrollBarProperties ScrollBarsProperties { *this };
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
    TNotifyEvent OnResize;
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
    // The row and column an editor was last opened on (kept when the editors hide).
    TKivListItem* EditItem = nullptr;
    int EditColumn = 0;
    // The width at the last Resize.
    int LastWidth = 0;
    // AutoSizeColumns is running: no second one, and the sort it causes processes no messages.
    bool AutoSizing = false;
    // The type-ahead text, upper case, and the tick of the last typed character.
    std::string IncrementalText;
    std::uint32_t LastKeyTick = 0;

    // Asks for a repaint of the whole control; RepaintCount tells how often that was asked.
    void Repaint();
    int RepaintCount() const { return FRepaints; }
    // Runs after any row changed: bars and a repaint, unless frozen.
    void ItemsChanged();
    // Repaints only that row when the control is not frozen.
    void ItemChanged(TKivListItem& item);
    void ColumnsChanged();
    // The bars' update, which repaints; a repaint of its own when the update did not run.
    void UpdateAndRepaint();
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
    void Changed(TChange what) override;
    // Rows, header and columns grow with the font; the bars and editors are laid out again.
    void ChangeScale(int M, int D) override;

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
    // Sorting by row index: one comparison as the sort makes it (with the settings read afresh),
    // one exchange of contents, and the parts of the introsort.
    int SortCompare(int a, int b);
    void SwapRows(int a, int b);
    void IntroSort(int L, int R, int depth);
    int MedianOfThree(int a, int b, int c);
    void HeapSort(int L, int R);
    int FSortCount = 0;
    unsigned FComparisons = 0;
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
    std::unique_ptr<TScrollBar> FVertBar, FHorzBar;
    std::unique_ptr<TEdit> FEditor;
    std::unique_ptr<TSpinEdit> FSpinEditor;
    std::unique_ptr<TComboBox> FComboEditor;
    void CreateEditors();
    std::vector<TWinControl*> Editors() const;
    // Lines small steps of the bar under MousePos (screen), or of the vertical bar.
    void WheelScroll(TPoint MousePos, int Lines);
    // Copies Font, in SelectFontColor, and SelectColor into the three editors.
    void SyncEditorFonts();
    // The editor that edits a column of this type.
    TWinControl* EditorFor(TeditType type);
    // The row the hint was last shown for under ForceHint.
    int FLastHintRow = -1;
    bool FDeferRepaint = false;
    // Where the focus goes as the list loses it.
    plat::HWND FFocusTo = 0;
    // The size the last Resize saw.
    TPoint FLastSize;
    // The regional formats the comparisons read dates, times and numbers with.
    TFormatSettings FFormats;
    bool FFormatsRead = false;
    // Reads the regional formats once the first comparison needs them, and again at every sort.
    const TFormatSettings& Formats();
    void ReadFormats();
    static void ReadFormatsInto(TFormatSettings& f);
    // Repaint requests since creation, so the update freezing can be checked.
    int FRepaints = 0;
    std::shared_ptr<TKivCheckListAccess> FAccess;
    // The row (and its caption) last announced as selected and as focused; -2: none announced.
    int FAnnouncedSelected = -2, FAnnouncedFocus = -2;
    std::string FAnnouncedSelectedName, FAnnouncedFocusName;
};

// A picture stretched to w x h by nearest pixels (the canvas draws pictures at their own size).
TBitmap StretchPicture(const TBitmap& source, int w, int h);
