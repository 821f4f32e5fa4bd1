; Ordavia's installer: per machine into the program-files folder, a Start-menu entry and an
; uninstaller in Add or Remove Programs.
;   makensis -DVERSION=x.y.z -DFILES=<dir> -DICON=<ico> -DOUTFILE=<exe> Ordavia.nsi
; FILES holds Ordex.exe, KIV_Hook_.dll, images.dll, README.txt and, when there is one, help\.
; Both the installer and the uninstaller run silently with /S.
Unicode true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"

!ifndef VERSION
  !error "VERSION is not defined"
!endif

!define PRODUCT "Ordavia"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ordavia"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program's main window and the Exit command it takes from another program.
!define MAIN_CLASS "OrdaviaForm"
!define EXIT_COMMAND 1001

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "Velmora"
VIAddVersionKey "LegalCopyright" "Velmora"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Ordex.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT} now"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Asks a running Ordavia to exit as its Exit command does (hidden windows are shown again), then
; waits up to ten seconds for its window to go and its file to be free.
!macro EndRunningOrdavia un
Function ${un}EndRunningOrdavia
  FindWindow $0 "${MAIN_CLASS}" "${PRODUCT}"
  ${If} $0 = 0
    Return
  ${EndIf}
  SendMessage $0 ${WM_COMMAND} ${EXIT_COMMAND} 0 /TIMEOUT=5000
  StrCpy $1 0
  ${Do}
    Sleep 200
    IntOp $1 $1 + 1
    FindWindow $0 "${MAIN_CLASS}" "${PRODUCT}"
    ${If} $0 = 0
      ClearErrors
      FileOpen $2 "$INSTDIR\Ordex.exe" a
      ${IfNot} ${Errors}
        FileClose $2
        ${Break}
      ${EndIf}
    ${EndIf}
  ${LoopUntil} $1 >= 50
FunctionEnd
!macroend
!insertmacro EndRunningOrdavia ""
!insertmacro EndRunningOrdavia "un."

Function .onInit
  SetShellVarContext all
FunctionEnd

Section "Ordavia" SecProgram
  SectionIn RO
  Call EndRunningOrdavia
  SetOutPath "$INSTDIR"
  File "${FILES}\Ordex.exe"
  File "${FILES}\KIV_Hook_.dll"
  File "${FILES}\images.dll"
  File "${FILES}\README.txt"
  !if /FileExists "${FILES}\help\*.*"
    SetOutPath "$INSTDIR\help"
    File /r "${FILES}\help\*.*"
    SetOutPath "$INSTDIR"
  !endif
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Ordex.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\Uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velmora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Ordex.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.Ordavia" UnSecProgram
  SectionIn RO
  Call un.EndRunningOrdavia
  ; The system lets go of the hook libraries in other processes a little after the program
  ; unhooked; what is still held then goes at the next start of Windows.
  StrCpy $1 0
  ${Do}
    Delete "$INSTDIR\Ordex.exe"
    Delete "$INSTDIR\KIV_Hook_.dll"
    Delete "$INSTDIR\images.dll"
    ${IfNot} ${FileExists} "$INSTDIR\Ordex.exe"
    ${AndIfNot} ${FileExists} "$INSTDIR\KIV_Hook_.dll"
    ${AndIfNot} ${FileExists} "$INSTDIR\images.dll"
      ${Break}
    ${EndIf}
    Sleep 250
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 20
  Delete /REBOOTOK "$INSTDIR\Ordex.exe"
  Delete /REBOOTOK "$INSTDIR\KIV_Hook_.dll"
  Delete /REBOOTOK "$INSTDIR\images.dll"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\help"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; The program's start with Windows for this user, when it points at the files just removed. The
  ; program writes the path quoted; an older entry may stand without quotes.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${If} $0 != ""
    ${If} $0 == "$INSTDIR\Ordex.exe"
    ${OrIf} $0 == `"$INSTDIR\Ordex.exe"`
      DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
    ${EndIf}
  ${EndIf}
SectionEnd

Section /o "un.Also remove my Ordavia settings" UnSecSettings
  DeleteRegKey HKCU "Software\Velmora\Ordavia"
  DeleteRegKey /ifempty HKCU "Software\Velmora"
  DeleteRegKey HKLM "SOFTWARE\TKivCheckList\KivCheckListTaskBar"
  DeleteRegKey /ifempty HKLM "SOFTWARE\TKivCheckList"
SectionEnd

Function un.onInit
  SetShellVarContext all
  ; /REMOVESETTINGS: a silent uninstall that also removes the user's settings.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
