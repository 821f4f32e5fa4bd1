# Prints "dll function" for every import of a PE, from i686-w64-mingw32-objdump -p.
/DLL Name:/ { dll = tolower($3); next }
dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_?@]/ { print dll, $3 }
