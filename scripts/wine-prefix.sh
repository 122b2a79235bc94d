# shellcheck shell=bash
# Sourced by the scripts that check Windows programs under Wine. serve_wine_prefix makes the
# prefix $WINEPREFIX when it is not there yet and keeps its server up until `wineserver --kill`:
# a server that ends on its own between two programs races the next one to its socket, and
# that program dies with "recvmsg: Connection reset by peer".
serve_wine_prefix() {
  [[ -e $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1
  wineserver --wait
  wineserver --persistent
  # The prefix's services, which now live as long as the server, start here: started by a
  # program under test they would hold its output open, and whoever reads it would wait.
  wineboot </dev/null >/dev/null 2>&1
}
