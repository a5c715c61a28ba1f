/*
 * Builds the catalogue page as one string. TableHtml maps each Windows-1252 byte, once, to its
 * escaped UTF-8 form, and EchappeHtml applies it byte by byte. LigneHtml turns a title into a row,
 * and PageCatalogue writes the head, the style, a letter menu, one section per directory and the
 * script at the end. The script reads cells by position, 1 to 4 for search, and the copy button
 * reads the first text node of cell 0. So the cell order in LigneHtml and the code text before its
 * button must match what kScript expects.
 */
#include "publishing/PageCatalogue.h"

#include <array>

#include "support/Texte.h"

namespace melo {
namespace {

// Kept terse: the page carries every title of the library, so each byte of a
// row counts 25,000 times. Without the script the buttons and the search box
// stay hidden and the list reads as a plain table.
constexpr std::string_view kStyle =
    "[hidden]{display:none!important}"
    // Only the sections on screen are laid out; the others take the height
    // of their rows as estimated from their count (--n, kept by the script).
    // Not inherited: changing it does not restyle the rows.
    "@property --n{syntax:\"<number>\";inherits:false;initial-value:0}"
    "section{content-visibility:auto;contain-intrinsic-size:auto calc(var(--n)*1.9em + 5em)}"
    "body{font:16px/1.4 system-ui,sans-serif;margin:0 auto;max-width:75em;padding:0 .6em;color:#1d1d1f;"
    "background:#fff}"
    "h1{font-size:1.4em;margin:.6em 0 .2em}"
    "h2{font-size:1.15em;margin:1.2em 0 .2em;padding-bottom:.1em;border-bottom:2px solid #2a5db0}"
    "h2 small{font-weight:normal;color:#555}"
    "nav a{display:inline-block;min-width:1.4em;padding:.25em .3em;text-align:center;text-decoration:none;"
    "color:#2a5db0;font-weight:bold}"
    "#b{display:none}"
    ".js #b{display:flex;gap:.6em;align-items:center;position:sticky;top:0;background:#fff;padding:.5em 0;"
    "border-bottom:1px solid #ccc}"
    "#q{flex:1;min-width:0;font:inherit;padding:.45em .6em;border:1px solid #888;border-radius:.4em}"
    "#n{color:#555;white-space:nowrap}"
    "table{width:100%;border-collapse:collapse;table-layout:fixed}"
    "th{text-align:left;font-size:.85em;color:#555}"
    "th:nth-child(1){width:8em}th:nth-child(2){width:30%}"
    "td,th{padding:.2em .35em;vertical-align:top;overflow-wrap:anywhere;border-bottom:1px solid #e5e5e5}"
    "td:first-child{font-weight:bold;white-space:nowrap}"
    "td:last-child{color:#666}"
    "button{display:none}"
    ".js button{display:inline-block;margin-left:.4em;font:inherit;font-size:.8em;font-weight:normal;"
    "padding:.1em .5em;border:1px solid #2a5db0;border-radius:.3em;background:#eef3fc;color:#1b3d75;"
    "cursor:pointer}"
    "button::after{content:\"copier\"}button.ok::after{content:\"copi\\e9  !\"}"
    "button.ko::after{content:\"Ctrl+C\"}"
    "@media(max-width:40em){thead{display:none}table,tbody,tr{display:block}"
    "tr{padding:.45em 0;border-bottom:1px solid #ddd}td{display:inline;border:0;padding:0}"
    "td:empty{display:none}td:nth-child(2){font-weight:600}"
    "td:nth-child(n+3)::before{content:\" \\b7  \"}"
    "td:last-child{display:block;font-size:.85em}td:last-child::before{content:none}"
    ".js button{padding:.3em .7em;margin:0 .5em}"
    "section{contain-intrinsic-size:auto calc(var(--n)*4.4em + 5em)}}";

// Folds each row once, at the first use of the search box; every key then
// only compares the folded texts. One listener serves every copy button.
constexpr std::string_view kScript =
    "(function(){"
    "var q=document.getElementById('q'),n=document.getElementById('n'),"
    "S=document.getElementsByTagName('section'),R=null,F,T=0;"
    "function plie(s){s=s.toLowerCase();if(s.normalize)s=s.normalize('NFD').replace(/[\\u0300-\\u036f]/g,'');"
    "return s.replace(/\\u0153/g,'oe').replace(/\\u00e6/g,'ae').replace(/\\u00df/g,'ss')}"
    // One fold per section, over its cells joined by tabs (a cell holds none).
    "function prepare(){if(R)return;R=[];F=[];"
    "for(var s=0;s<S.length;s++){var r=Array.prototype.slice.call(S[s].getElementsByTagName('tbody')[0].rows),"
    "t=[],f=[];for(var i=0;i<r.length;i++){var c=r[i].cells;"
    "t.push(c[1].textContent,c[2].textContent,c[3].textContent,c[4].textContent)}"
    "t=plie(t.join('\\t')).split('\\t');"
    "for(i=0;i<r.length;i++)f.push(t[4*i]+'\\t'+t[4*i+1]+'\\t'+t[4*i+2]+'\\t'+t[4*i+3]);"
    "R.push(r);F.push(f);T+=r.length}}"
    "function filtre(){prepare();"
    "var m=plie(q.value).split(/\\s+/).filter(function(x){return x}),t=0;"
    "for(var s=0;s<S.length;s++){var r=R[s],f=F[s],k=0;"
    "for(var i=0;i<r.length;i++){var v=true;for(var j=0;j<m.length&&v;j++)v=f[i].indexOf(m[j])>=0;"
    "if(v)k++;if(r[i].hidden===v)r[i].hidden=!v}"
    "S[s].hidden=!k;S[s].style.setProperty('--n',k);t+=k}"
    "n.textContent=m.length?t+' / '+T+' titres':''}"
    "q.addEventListener('input',filtre);q.addEventListener('focus',prepare);if(q.value)filtre();"
    "function secours(t){var a=document.createElement('textarea');a.value=t;a.setAttribute('readonly','');"
    "a.style.position='fixed';a.style.top='0';a.style.opacity='0';document.body.appendChild(a);a.select();"
    "var ok=false;try{ok=document.execCommand('copy')}catch(e){}document.body.removeChild(a);return ok}"
    "function signale(b,ok){b.className=ok?'ok':'ko';if(!ok){var g=document.createRange();"
    "g.selectNodeContents(b.parentNode.firstChild);var w=getSelection();w.removeAllRanges();w.addRange(g)}"
    "clearTimeout(b.t);b.t=setTimeout(function(){b.className=''},1500)}"
    "document.addEventListener('click',function(e){var b=e.target;if(b.tagName!=='BUTTON')return;"
    "var t=b.parentNode.firstChild.nodeValue;"
    "if(navigator.clipboard&&window.isSecureContext)navigator.clipboard.writeText(t).then("
    "function(){signale(b,true)},function(){signale(b,secours(t))});else signale(b,secours(t))})"
    "})()";

// The UTF-8 form of each Windows-1252 byte, references and blanks included.
const std::array<std::string, 256>& TableHtml() {
  // Built on first use by a function-local static and reused for every text after that.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int c = 0; c < 256; ++c) {
      const char o = static_cast<char>(c);
      // Tab, line ends and every other control byte become a blank. So a cell never holds a tab,
      // which the script's join and split on tab depend on to find four texts per row.
      if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
        t[c] = " ";
      } else if (o == '&') {
        t[c] = "&amp;";
      } else if (o == '<') {
        t[c] = "&lt;";
      } else if (o == '>') {
        t[c] = "&gt;";
      } else if (o == '"') {
        t[c] = "&quot;";
      } else if (o == '\'') {
        t[c] = "&#39;";
      } else {
        // Every other byte is converted on its own, so escaping never converts at run time; a text
        // is just the concatenation of its bytes' entries.
        t[c] = texte::VersUtf8(std::string_view(&o, 1));
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string EchappeHtml(std::string_view ansi) {
  const auto& table = TableHtml();
  std::string r;
  // Leaves an eighth more room for multibyte characters and references. A text that grows past
  // that only reallocates.
  r.reserve(ansi.size() + ansi.size() / 8);
  // The cast keeps bytes above 0x7F from indexing with a negative number.
  for (char c : ansi) r += table[static_cast<unsigned char>(c)];
  return r;
}

std::string LigneHtml(const LigneCatalogue& l) {
  // The td and tr elements are left open; HTML closes them at the next row or at the end of the
  // table body. The code's text must stay the first child of its cell, since the copy button
  // copies that node.
  return "<tr><td>" + EchappeHtml(l.code) + "<button></button><td>" + EchappeHtml(l.titre) + "<td>" +
         EchappeHtml(l.artiste) + "<td>" + EchappeHtml(l.album) + "<td>" + EchappeHtml(l.fichier) + "\n";
}

std::string PageCatalogue(const EnteteCatalogue& e, const std::vector<RepertoireCatalogue>& repertoires) {
  // 4096 bytes cover the fixed text. The tags of a row take 42 bytes (8 + 17 + 4 × 4 + 1), so 48
  // per row leaves a small margin before the escaping growth.
  size_t total = 0, taille = 4096;
  for (const RepertoireCatalogue& r : repertoires) {
    total += r.titres.size();
    for (const LigneCatalogue& l : r.titres) {
      taille += 48 + l.code.size() + l.titre.size() + l.artiste.size() + l.album.size() + l.fichier.size();
    }
  }
  // Escaped once, as it appears both in the title and in the heading.
  const std::string pseudo = EchappeHtml(e.pseudo);
  std::string p;
  p.reserve(taille + kStyle.size() + kScript.size());
  // This head script sets the class js before the body is drawn. The bar and the buttons then show
  // at once, and with scripts off they stay hidden.
  p += "<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">\n"
       "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n<title>Musiques de " +
       pseudo + "</title>\n<script>document.documentElement.className='js'</script>\n<style>";
  p += kStyle;
  p += "</style></head><body>\n<h1>Musiques de " + pseudo + "</h1>\n<p>Liste du " + EchappeHtml(e.date) +
       " à " + EchappeHtml(e.heure) + " : " + std::to_string(total) +
       " titres. Pour demander un titre, tapez son code dans la salle (par exemple $A10).</p>\n<nav>";
  // The links point to "#r1", "#r2"... in the order of the directories, matching the section ids
  // written below.
  for (size_t i = 0; i < repertoires.size(); ++i) {
    p += "<a href=\"#r" + std::to_string(i + 1) + "\">" + EchappeHtml(std::string(1, repertoires[i].lettre)) + "</a>\n";
  }
  // The ids q and n are the ones the script looks up, and b the one the style shows only under js.
  p += "</nav>\n<div id=\"b\"><input type=\"search\" id=\"q\" autocomplete=\"off\" aria-label=\"Rechercher\" "
       "placeholder=\"Titre, artiste, album ou fichier\"><span id=\"n\"></span></div>\n";
  for (size_t i = 0; i < repertoires.size(); ++i) {
    const RepertoireCatalogue& r = repertoires[i];
    // --n starts at the row count, so the height estimate holds before the script runs or when it
    // is off. The search then sets it to the count still visible.
    p += "<section id=\"r" + std::to_string(i + 1) + "\" style=\"--n:" + std::to_string(r.titres.size()) + "\"><h2>" + EchappeHtml(r.nom) + " <small>" +
         std::to_string(r.titres.size()) +
         " titres</small></h2>\n<table><thead><tr><th>Code<th>Titre<th>Artiste<th>Album<th>Fichier</thead>"
         "<tbody>\n";
    for (const LigneCatalogue& l : r.titres) p += LigneHtml(l);
    p += "</tbody></table></section>\n";
  }
  // The script comes last because it looks up q, n and every section when it runs, so they must
  // already exist.
  p += "<script>";
  p += kScript;
  p += "</script>\n</body></html>\n";
  return p;
}

}  // namespace melo
