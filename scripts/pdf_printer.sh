# Sourced by scripts/test.sh and the print timing script.
# The end-to-end print test prints through CUPS on the cups-pdf queue "PDF".
# These machines have no systemd: cupsd is started here and daemonises
# itself. A step that fails only makes that test skip; every step has a
# timeout. QUILLA_CUPS_PDF_OUT tells the test where cups-pdf writes.
start_pdf_printer() {
  command -v cupsd >/dev/null || return 0
  if ! pgrep -x cupsd >/dev/null; then
    [[ $(id -u) -eq 0 ]] || return 0
    timeout 20 cupsd || return 0
  fi
  for _ in $(seq 20); do
    timeout 5 lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.5
  done
  if ! timeout 10 lpstat -p PDF >/dev/null 2>&1; then
    timeout 30 lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
      -o PageSize=A4 -E 2>/dev/null || return 0
  fi
  # Through poppler's cairo renderer the text of the PDF stays readable to
  # pdftotext; through Ghostscript it becomes unmapped glyphs.
  timeout 10 lpadmin -p PDF -o pdftops-renderer-default=pdftocairo 2>/dev/null || true
  local out
  out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1 || true)
  [[ -n "$out" ]] && export QUILLA_CUPS_PDF_OUT="${out//\$\{HOME\}/$HOME}"
  return 0
}
