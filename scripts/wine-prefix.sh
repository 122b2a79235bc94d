# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine. serve_wine_prefix makes the
# prefix $WINEPREFIX when it is not there yet and keeps its server up until `wineserver --kill`:
# a server that ends on its own between two programs races the next one to its socket, and
# that program dies with "recvmsg: Connection reset by peer".
serve_wine_prefix() {
  [[ -e $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1
  wineserver --wait
  wineserver --persistent
}
